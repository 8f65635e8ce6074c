#pragma once
// The menu button of the skin shop, with a notification badge that pulses while something new
// waits there. A press hides the badge and opens (or closes) the shop screen, or the skins
// screen for the start screen's button of the skins (whose badge pulses while a skin unlocked
// since the skins screen last opened waits there).

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Button;
class GameObject;

enum class SkinsMenuTarget { Shop, Skins };

class SkinsMenuButton : public Cloneable<SkinsMenuButton> {
  public:
    SkinsMenuTarget target = SkinsMenuTarget::Shop;
    static constexpr float kPulseScale = 0.8f;
    static constexpr float kPulseHalfPeriod = 0.5f;

    ObjectPtr<GameObject> icon;  // the badge

    void OnClickSkins();
    // Shows the badge and pulses it for ever.
    void ShowIcon();

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace pp
