#include "ui/LevelFailedScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void LevelFailedScreen::Awake() {
    _panel = transform().Find("Panel");
}

void LevelFailedScreen::ShowScreen() {
    if (_animator) _animator->Play("ShowLevelFailed");
    if (_panel) PopIn(*_panel);
}

void LevelFailedScreen::WillRemoveScreen() {
    if (_animator) _animator->Play("LevelFailed");
    if (_panel) ShrinkOut(*_panel);
}

}  // namespace pp
