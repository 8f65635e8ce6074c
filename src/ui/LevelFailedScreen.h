#pragma once

#include "ui/LoseScreen.h"

namespace pp {

class Animator;

class LevelFailedScreen : public Cloneable<LevelFailedScreen, LoseScreen> {
  public:
    Animator* _animator = nullptr;

    void ShowScreen() override;        // "ShowLevelFailed"
    void WillRemoveScreen() override;  // "LevelFailed"
};

}  // namespace pp
