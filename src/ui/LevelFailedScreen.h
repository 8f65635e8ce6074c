#pragma once

#include "ui/LoseScreen.h"

namespace pp {

class Animator;
class Transform;

class LevelFailedScreen : public Cloneable<LevelFailedScreen, LoseScreen> {
  public:
    Animator* animator = nullptr;

    void ShowScreen() override;        // "ShowLevelFailed": the panel pops in
    void WillRemoveScreen() override;  // "LevelFailed": the panel shrinks away

  protected:
    void Awake() override;

  private:
    Transform* panel_ = nullptr;  // found by name when it wakes
};

}  // namespace pp
