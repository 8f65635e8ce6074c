#pragma once
// How far the player is through the level: the fill glides toward the level score's
// progression (0 to 1), at most half a bar per second of game time, so a jump reads as motion.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class Image;
class ProgressionScore;

class ProgressionBar : public Cloneable<ProgressionBar> {
  public:
    Image* fillImage = nullptr;

    static constexpr float kFillPerSecond = 0.5f;

    void Reset();  // empty

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Handle<ProgressionScore> _progressionScore;
};

}  // namespace pp
