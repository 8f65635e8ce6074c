#pragma once
// The perfect-streak gauge near the character. Each perfect passage fills it a step toward
// fever; during fever it drains over the fever's length. It is hidden while there is no streak,
// at the end-of-level gates, in bonus levels and once the level is over.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/TweenHandle.h"
#include "scoring/IFeverBar.h"

namespace pp {

class Image;

class FeverBar : public Cloneable<FeverBar>, public IFeverBar {
  public:
    ObjectPtr<Image> fillImage;

    static constexpr float kFillSeconds = 0.5f;

    // Full at once, then empty after `duration` seconds at an even pace.
    void PlayFever(float duration) override;
    void Reset();    // empty
    void HideBar();  // its object hidden
    // Shows the streak as feverCounter / amountForFever, or hides the bar when there is none.
    void SetFeverAmount();

  protected:
    void Awake() override;

  private:
    void FillTo(float amount, float seconds, bool even);

    struct Live {
        TweenHandle fill;  // the glide running now
    };
    PerInstance<Live> live_;
};

}  // namespace pp
