#pragma once
// A one-line message that pops in and out over the screens. Hiding only scales it away: the
// object stays active, so the next message pops from where it is.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Text;
class Transform;

class UIMessageInfo : public Cloneable<UIMessageInfo> {
  public:
    ObjectPtr<Text> text;

    static constexpr float kScaleSeconds = 0.2f;

    void Show(const std::string& message);
    void Hide();
    void SetText(const std::string& message);

  protected:
    void Awake() override;

  private:
    Transform& PanelTransform();
    Transform* transform_ = nullptr;  // fetched when it first runs
    TweenHandle scaling_;
};

}  // namespace pp
