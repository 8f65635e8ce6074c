#pragma once

#include "ui/LoseScreen.h"

namespace pp {

class Animator;
class Image;
class Transform;

class LevelFailedScreen : public Cloneable<LevelFailedScreen, LoseScreen> {
  public:
    Animator* animator = nullptr;

    // The level is over the moment the screen is shown; its entrance waits until this long after
    // the fall, so the player sees the character tumble back from the wall first (a lose screen
    // that follows a declined revive has waited long enough).
    static constexpr float kEntranceDelay = 1.0f;
    static constexpr float kBackdropFadeSeconds = 0.3f;

    void ShowScreen() override;        // "ShowLevelFailed": the panel pops in
    void WillRemoveScreen() override;  // "LevelFailed": the panel shrinks away

  protected:
    void Awake() override;

  private:
    // Found by name when it wakes.
    Transform* panel_ = nullptr;
    Image* backdrop_ = nullptr;
    float backdropAlpha_ = 1;  // as built
    double lostAt_ = -1;       // game time of the level's loss
};

}  // namespace pp
