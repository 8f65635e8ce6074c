#include "ui/MultiplierScreen.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"
#include "services/RewardedVideoFor.h"
#include "services/SoundManager.h"
#include "ui/MultiplierBar.h"
#include "ui/ScreenManager.h"

namespace pp {

void MultiplierScreen::ShowScreen() {
    if (leaderboard) leaderboard->SetActive(ABTestManager::remoteAb.LeaderBoard);
}

void MultiplierScreen::OnPressClaim() {
    if (live_.claimPending) return;  // one video per offer
    live_.claimPending = true;
    SetButtonsInteractable(false);
    // On a phone the game is suspended while the video plays; here it runs on, so the cursor is
    // held where the player pressed: the zone paid is the one they chose.
    if (multiplierBar) multiplierBar->StopCursor();
    PlayRewardedVideoFor(this, &MultiplierScreen::ClaimMultiplier, PublisherSdk::RV_MULTIPLIER);
}

void MultiplierScreen::ClaimMultiplier(bool finished) {
    live_.claimPending = false;
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (finished) {
        if (multiplierBar)
            multiplierBar->OnClaim();
        else
            Log::Error("MultiplierScreen: no multiplier bar, the claim pays nothing");
    } else if (lm) {
        lm->multiplier = 1;
    }
    Close();
}

void MultiplierScreen::OnPressNoThanks() {
    if (live_.claimPending) return;  // the video decides
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    if (multiplierBar) multiplierBar->StopCursor();
    Close();
}

void MultiplierScreen::Close() {
    SetButtonsInteractable(true);
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (lm) {
        lm->shownMultiplier = true;
        lm->showMultiplier = false;
    }
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    if (!screens) {
        Log::Error("MultiplierScreen: no screen manager to show the win screen");
        return;
    }
    screens->ShowWinScreen();
}

void MultiplierScreen::SetButtonsInteractable(bool on) {
    if (claimButton) claimButton->interactable = on;
    if (noThanksButton) noThanksButton->interactable = on;
}

}  // namespace pp
