#pragma once
// The offer after a failed wall, once per level: watch a video to stand up and go on with the
// same wall in front. A pulsing button and a 3 s countdown; when it runs out the lose screen
// follows.

#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/TweenHandle.h"
#include "ui/IDeclinableOffer.h"
#include "ui/Screen.h"

namespace pp {

class ReviveBar;
class Transform;

class ReviveScreen : public Cloneable<ReviveScreen, Screen>, public IDeclinableOffer {
  public:
    ObjectPtr<ReviveBar> reviveBar;
    ObjectPtr<Transform> reviveButton;

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.6f;  // one way

    void ShowScreen() override;  // the revive button starts pulsing
    void WillRemoveScreen() override {}
    // The player says no before the countdown does: the lose screen at once (not while the
    // revive video is out: it decides).
    void OnPressNoThanks() override;

  private:
    struct Live {
        TweenHandle scaleButtonTween;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
