#include "ui/LevelFailedScreen.h"

#include "platform/anim/Animator.h"

namespace pp {

void LevelFailedScreen::ShowScreen() {
    if (_animator) _animator->Play("ShowLevelFailed");
}

void LevelFailedScreen::WillRemoveScreen() {
    if (_animator) _animator->Play("LevelFailed");
}

}  // namespace pp
