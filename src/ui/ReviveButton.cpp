#include "ui/ReviveButton.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "scoring/StatisticsManager.h"
#include "services/PublisherSdk.h"
#include "services/RewardedVideoFor.h"
#include "services/SoundManager.h"
#include "ui/ReviveBar.h"
#include "ui/ScreenManager.h"

namespace pp {

void ReviveButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("ReviveButton '{}': no button to listen to", gameObject()->name());
        return;
    }
    button->onClick.Add(this, [this] { OnClick(); });
}

void ReviveButton::OnClick() {
    if (live_.videoPending) return;  // one video per offer
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    live_.videoPending = true;
    // The game runs on under the video here (a phone would suspend it): the countdown must not
    // run out while the player watches.
    if (countdown) countdown->Hold(true);
    PlayRewardedVideoFor(this, &ReviveButton::ResumeGame, PublisherSdk::RV_REVIVE);
}

void ReviveButton::ResumeGame(bool finished) {
    live_.videoPending = false;
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    if (!lm || !screens) {
        Log::Error("ReviveButton: no level flow or screen manager to resume");
        return;
    }
    if (!finished) {
        screens->ShowLoseScreen();
        return;
    }
    if (StatisticsManager* stats = gm->StatisticsManager())
        stats->increment(GameStatType::NUMBER_OF_REVIVES, true);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onRevive);
    lm->showRevive = false;
    lm->shownRevive = true;
    gm->RevivePlayer();
    screens->ResetUI();
    lm->SetIsLevelStarted(true);  // the run resumes; no new level-started event
    gm->PushWallsBackAfterRevive();
}

}  // namespace pp
