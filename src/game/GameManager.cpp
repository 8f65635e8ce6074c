/*
 * Ties the scene's managers together at wake-up, at start and at the end of a level. Awake
 * subscribes to the level manager first, because Start then calls InitLevelManager, which builds
 * the level and raises the events those handlers wait for. EndLevel settles offers and gems,
 * reports the result, and hands over to LevelFinished, whose revive decision it reads afterwards.
 * The remaining public methods mostly pass a request on to one scene object and log when the scene
 * lacks it.
 */
#include "game/GameManager.h"

#include <string>

#include "collections/EnvironmentManager.h"
#include "core/LevelIndex.h"
#include "core/SingleInstance.h"
#include "game/BonusLevelManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Confetties.h"
#include "gameplay/GemContainer.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Log.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"
#include "ui/MultiplierBar.h"
#include "ui/ScreenManager.h"

namespace pp {

void GameManager::OnValidate() {
    // A list of the wrong length is cut or padded to one entry per gate, so added entries are
    // default colours until the scene data supplies real ones.
    if (bonusColors.size() == static_cast<size_t>(kGateCount)) return;
    Log::Warning("There are {} multipliers so keep this at {}!", kGateCount, kGateCount);
    bonusColors.resize(kGateCount);
}

void GameManager::Awake() {
    // There is no editor to run the check on edit: it runs once the scene data set the colours.
    OnValidate();
    if (!managers.levels) {
        Log::Error("GameManager has no LevelManager: the scene cannot run a level");
        return;
    }
    // These subscriptions have to exist before Start: InitLevelManager raises OnLevelLoaded and
    // OnLevelChanged while it runs, and a later subscriber would miss both.
    managers.levels->OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
    managers.levels->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
    managers.levels->OnLevelLoaded.Add(this, [this] { OnLevelLoaded(); });
}

void GameManager::Start() {
    if (managers.levels) managers.levels->InitLevelManager();
    if (managers.environments) managers.environments->LoadCurrentEnvironment();
    if (managers.preferences) managers.preferences->LoadGems();
    AdManager::InitAdsManager();
    SoundManager::Initialize();
}

void GameManager::OnLevelLoaded() {
    // True for a regular level and false for a bonus level; with no running level the flag keeps
    // its former value.
    if (Level* level = Level::Instance()) isEndOfLevelLevel = !level->isBonusLevel;
}

void GameManager::OnLevelChanged() {
    Level* level = Level::Instance();
    // The offset follows the pose, which Level::Awake picks, so the level object must have woken
    // before this event reaches the handler.
    if (StencilHandler* handler = SingleInstance<StencilHandler>::Get(); handler && level) {
        handler->failOffset = PlayerModeUtils::isDoublePlayerMode(level->playerMode)
                                  ? handler->doubleActorFailOffset
                                  : handler->singleActorFailOffset;
    }
    if (Player* player = SingleInstance<Player>::Get()) player->InitPlayer();
}

void GameManager::OnLevelStarted() {
    const int level = managers.levels ? managers.levels->CurrentLevel() : 0;
    PublisherSdk::ReportProgression(ProgressionStatus::Start, std::to_string(level));
}

void GameManager::EndLevel(bool won) {
    // The word `class` is needed here: inside GameManager the plain name LevelManager finds the
    // accessor method, not the type.
    class LevelManager* lm = managers.levels;
    if (!lm) return;
    const int levelIndex = lm->CurrentLevel();

    // Decided ahead of the gem payment because `offered` below depends on it. Once the offer has
    // been shown the flag is left as it stands here, and LevelFinished works it out again.
    if (!lm->shownMultiplier) lm->showMultiplier = PublisherSdk::RewardedVideoReady();

    // shownBonusLevel is set when a bonus level is built, so winning that bonus level does not
    // make another one due at the same index.
    const bool bonusDue = managers.bonusLevels &&
                          managers.bonusLevels->IsBonusLevelIndex(levelIndex) &&
                          !lm->shownBonusLevel;
    // The setter also writes the save, which is how the pending bonus level survives the scene
    // reload that starts the next level. With no video ready it stores "not pending".
    if (won && bonusDue) lm->SetShowBonusLevel(PublisherSdk::RewardedVideoReady());

    // A won bonus level pays a flat 50 gems, and pays them before HandleBonusGems reads the
    // totals.
    Level* level = Level::Instance();
    if (won && level && level->isBonusLevel && managers.gems)
        managers.gems->IncreaseGems(50, false);

    // The multiplier offer is made on its own screen: a scene without one makes no offer, and
    // the gates' multiple is added here as when no video is ready (else the x1..x10 a player
    // reached would add nothing at all).
    const bool offered =
        lm->showMultiplier && managers.screens && managers.screens->multiplierScreen;
    if (won && !offered) HandleBonusGems();

    PublisherSdk::ReportProgression(won ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                    std::to_string(levelIndex));

    // Must run before the check below, since LevelFinished is what sets showRevive for this
    // ending.
    lm->LevelFinished(won);

    // When a revive is offered the gems stay for the continued run.
    if (!lm->showRevive)
        if (GemContainer* container = gemContainer.Get()) container->ClearGems();
}

// The gems picked up are already part of the total, so they are taken out once and put back
// multiplied. With a total of 120, 20 of them from this level, a gate multiple of 3 and a level
// multiplier of 2, the result is 120 - 20 + 20 × 3 × 2 = 220. When both factors are 1 the total
// does not change. The saturating helpers keep very large amounts from overflowing int.
void GameManager::HandleBonusGems() {
    Level* level = Level::Instance();
    if (!managers.gems || !managers.levels || !level) return;
    const int obtained = managers.gems->CurrentLevelGemsObtained();
    const int bonus = level->CurrentBonusMultiplier();
    const int m = managers.levels->multiplier;
    const int total = SaturatingAdd(SaturatingAdd(managers.gems->TotalGems(), -obtained),
                                    SaturatingMultiply(SaturatingMultiply(obtained, bonus), m));
    managers.gems->SetTotalGems(total);  // raises OnGemsGained
}

void GameManager::SetMultiplierMaxValue(int val) {
    multiplierMaxValue_ = val;
    MultiplierBar* bar = multiplierBar.Get();
    if (!bar) {
        Log::Warning("GameManager.SetMultiplierMaxValue: the scene has no multiplier bar");
        return;
    }
    bar->SetMaxMultiplier(val);
}

void GameManager::RevivePlayer() {
    Player* player = SingleInstance<Player>::Get();
    if (!player) {
        Log::Error("GameManager.RevivePlayer: the scene has no player to stand up");
        return;
    }
    player->RevivePlayer();
}

void GameManager::PushWallsBackAfterRevive() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!handler) {
        Log::Error("GameManager.PushWallsBackAfterRevive: the scene has no row of walls");
        return;
    }
    handler->OnRevive();
}

void GameManager::ParticleBlast() {
    ParticleSystem* particles = successfulStencilPassParticles.Get();
    if (!particles) {
        Log::Warning("GameManager.ParticleBlast: the scene has no success particles");
        return;
    }
    // Particles left from an earlier blast are dropped first, so walls passed in quick succession
    // each start a fresh burst.
    particles->Clear();
    particles->Play();
}

void GameManager::PlayConfetti() {
    Confetties* confetti = confetties.Get();
    if (!confetti) {
        Log::Warning("GameManager.PlayConfetti: the scene has no confetti");
        return;
    }
    confetti->Play();
}

}  // namespace pp
