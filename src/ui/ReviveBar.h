#pragma once
// The revive offer's countdown: full when the offer opens, empty 3 s later at an even pace, and
// then the lose screen unless the player was revived in the meantime. It holds still while the
// revive video plays, so the offer cannot run out under the video the player chose to watch.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Image;
class ReviveScreen;

class ReviveBar : public Cloneable<ReviveBar> {
  public:
    ObjectPtr<ReviveScreen> screen;  // the screen it belongs to (nothing reads it)
    ObjectPtr<Image> fill;

    static constexpr float kCountdownSeconds = 3;

    // Holds the countdown (true) or lets it run on (false).
    void Hold(bool hold);
    bool IsCounting() const { return live_.countdown.IsPlaying(); }

  protected:
    void Start() override;

  private:
    void OnCountdownOver();

    struct Live {
        TweenHandle countdown;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
