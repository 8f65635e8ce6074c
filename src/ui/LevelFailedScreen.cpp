#include "ui/LevelFailedScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void LevelFailedScreen::Awake() {
    panel_ = transform().Find("Panel");
}

void LevelFailedScreen::ShowScreen() {
    if (animator) animator->Play("ShowLevelFailed");
    if (panel_) PopIn(*panel_);
}

void LevelFailedScreen::WillRemoveScreen() {
    if (animator) animator->Play("LevelFailed");
    if (panel_) ShrinkOut(*panel_);
}

}  // namespace pp
