#include "ui/LevelCompletedStarsScreen.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "rewards/Chest.h"
#include "services/RewardedVideoFor.h"
#include "services/SoundManager.h"

namespace pp {
namespace {
void SetShown(Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void LevelCompletedStarsScreen::ShowScreen() {
    // The screen manager calls this on hiding too: only a shown screen plays its entrance.
    if (!gameObject()->activeInHierarchy()) return;
    if (m_Animator) m_Animator->Play("ShowLevelCompletedStars");
    if (!m_Chest) return RewardChest(false);  // no chest: one that offers no video
    if (live_.chestTaken) return;
    live_.chestTaken = true;
    m_Chest->OnReward.Add(this, [this](bool useRv) { RewardChest(useRv); });
    // Nothing to press until the chest has taken the level's point: a Next pressed during the
    // panel's show would leave the level with its point never counted.
    ActiveButton(m_NextButton, false);
    m_Chest->ShowChest();
}

void LevelCompletedStarsScreen::RewardChest(bool useRv) {
    ActiveRvButtons(useRv);
    ActiveButton(m_RvButton, useRv);
    ActiveButton(m_NoThanksButton, useRv);
    ActiveButton(m_NextButton, !useRv);
}

void LevelCompletedStarsScreen::ActiveRvButtons(bool value) {
    SetShown(m_NextButton, !value);
    SetShown(m_RvButton, value);
    SetShown(m_NoThanksButton, value);
}

void LevelCompletedStarsScreen::ActiveButton(Button* button, bool on) {
    if (button) button->interactable = on;
    if (!m_NextButton) return;
    // Whichever button was given, the Next button's size follows.
    for (Transform* t : {&m_NextButton->transform(), m_NextShadow.get()}) {
        if (!t) continue;
        Tweens::Kill(t->gameObject());
        if (on)
            Tweens::Scale(*t, 1.0f, kNextGrowSeconds);
        else
            t->SetLocalScale({0, 0, 0});
    }
}

void LevelCompletedStarsScreen::ShowRv() {
    if (live_.videoPending) return;
    live_.videoPending = true;
    PlayRewardedVideoFor(this, &LevelCompletedStarsScreen::OnChestVideoOver);
}

void LevelCompletedStarsScreen::OnChestVideoOver(bool watched) {
    live_.videoPending = false;
    // A watched video fills the chest at once (and opens it). Watched or not, Next comes back,
    // and at full size: the chest's offer had shrunk it away.
    if (watched && m_Chest) m_Chest->UpdateChestXp(true);
    ActiveRvButtons(false);
    // An opening that collects tiles brings Next back itself once they have landed.
    ActiveButton(m_NextButton, !(m_Chest && m_Chest->RewardHeld()));
}

void LevelCompletedStarsScreen::OnPressNoThanks() {
    if (live_.videoPending) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    ActiveRvButtons(false);
    ActiveButton(m_NextButton, true);
}

}  // namespace pp
