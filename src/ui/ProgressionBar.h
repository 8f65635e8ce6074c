#pragma once
// How far the player is through the level: the fill glides toward the level score's
// progression (0 to 1), at most half a bar per second of game time, so a jump reads as motion.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class Image;
class ProgressionScore;

// `now` moved toward `target` by at most `maxStep`: how the bars glide.
float FillToward(float now, float target, float maxStep);

class ProgressionBar : public Cloneable<ProgressionBar> {
  public:
    ObjectPtr<Image> fillImage;

    static constexpr float kFillPerSecond = 0.5f;

    void Reset();  // empty

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    struct Live {
        Handle<ProgressionScore> progressionScore;  // the scene's, found when the bar wakes
    };
    PerInstance<Live> live_;
};

}  // namespace pp
