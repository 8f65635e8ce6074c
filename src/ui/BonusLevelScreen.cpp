#include "ui/BonusLevelScreen.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"
#include "services/RewardedVideoFor.h"
#include "services/SoundManager.h"
#include "ui/ScreenAnimations.h"

namespace pp {
namespace {

ILevelManager* LevelFlow() {
    IGameManager* gm = Hub();
    return gm ? gm->LevelManager() : nullptr;
}

}  // namespace

bool BonusLevelScreen::OfferPending(const ILevelManager& lm) {
    return lm.showBonusLevel && !lm.shownBonusLevel && !ABTestManager::remoteAb.CounterVersion;
}

void BonusLevelScreen::Awake() {
    if (claimButton) claimButton->onClick.Add(this, [this] { OnPressClaim(); });
    if (noThanksButton) noThanksButton->onClick.Add(this, [this] { OnPressNoThanks(); });
}

void BonusLevelScreen::ShowScreen() {
    // Also called when the screen is hidden.
    if (!gameObject()->activeInHierarchy()) return;
    waitingForVideo_ = false;
    SetButtonsInteractable(true);
    if (panel) PopIn(*panel);
}

void BonusLevelScreen::SetButtonsInteractable(bool on) {
    if (claimButton) claimButton->interactable = on;
    if (noThanksButton) noThanksButton->interactable = on;
}

void BonusLevelScreen::OnPressClaim() {
    // A second press while the video plays would buy a second video for one bonus level.
    if (waitingForVideo_) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    waitingForVideo_ = true;
    SetButtonsInteractable(false);
    // The answer may come after the scene has moved on; a screen that is gone settles nothing.
    PlayRewardedVideoFor(this, &BonusLevelScreen::StartBonusLevel, PublisherSdk::RV_MULTIPLIER);
}

void BonusLevelScreen::OnPressNoThanks() {
    if (waitingForVideo_) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    Settle(false);
}

void BonusLevelScreen::StartBonusLevel(bool finished) {
    waitingForVideo_ = false;
    Settle(finished);
}

void BonusLevelScreen::Settle(bool keepBonusLevel) {
    ILevelManager* lm = LevelFlow();
    if (!lm) {
        Log::Error("BonusLevelScreen: no level manager to settle the bonus level offer with");
        return;
    }
    lm->SetShowBonusLevel(keepBonusLevel);
    lm->shownBonusLevel = true;
    lm->NextLevel();
}

}  // namespace pp
