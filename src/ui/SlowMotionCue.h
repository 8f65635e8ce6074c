#pragma once
// What says the run is in slow motion: a cool tint over the whole view and a label above the
// character; the tint fades in as a zone slows the walls and out as it gives the speed back.

#include "platform/scene/Component.h"

namespace pp {

class Image;
class Text;
class Transform;

class SlowMotionCue : public Cloneable<SlowMotionCue> {
  public:
    Image* tint = nullptr;
    Text* label = nullptr;

    static constexpr float kFadeSeconds = 0.3f;  // as long as a zone's own tween
    static constexpr float kTintAlpha = 0.25f;

    // Fades the cue in (true) or out; the label's text is looked up once, on the way in.
    void SetSlowed(bool slowed);
    float Shown() const { return shown_; }  // 0 hidden, 1 fully shown

    // Shows the cue at `shown` at once (the build starts it hidden).
    void Apply(float shown);

  private:
    float shown_ = 0;
};

// The cue on its own canvas under `parent`, hidden until a zone is entered.
SlowMotionCue* BuildSlowMotionCue(Transform* parent);

}  // namespace pp
