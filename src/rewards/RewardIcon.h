#pragma once
// One reward's picture on the win screen: it starts at nothing and grows in when shown.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Image;

class RewardIcon : public Cloneable<RewardIcon> {
  public:
    static constexpr float kGrowSeconds = 0.35f;
    ObjectPtr<Image> m_Icon;

    // Shows `sprite` and grows the icon to full size.
    void PlayIcon(const UiImageRef& sprite);

  protected:
    void Awake() override;
};

}  // namespace pp
