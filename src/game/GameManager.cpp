#include "game/GameManager.h"

#include <string>

#include "collections/EnvironmentManager.h"
#include "core/LevelIndex.h"
#include "core/SingleInstance.h"
#include "game/BonusLevelManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Confetties.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Log.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"

namespace pp {

void GameManager::OnValidate() {
    if (bonusColors.size() == static_cast<size_t>(kGateCount)) return;
    Log::Warning("There are 10 multipliers so keep this at 10!");
    bonusColors.resize(kGateCount);
}

void GameManager::Awake() {
    // There is no editor to run the check on edit: it runs once the scene data set the colours.
    OnValidate();
    if (!m_LevelManager) {
        Log::Error("GameManager has no LevelManager: the scene cannot run a level");
        return;
    }
    m_LevelManager->OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
    m_LevelManager->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
    m_LevelManager->OnLevelLoaded.Add(this, [this] { OnLevelLoaded(); });
}

void GameManager::Start() {
    if (m_LevelManager) m_LevelManager->InitLevelManager();
    if (m_EnvironmentManager) m_EnvironmentManager->LoadCurrentEnvironment();
    if (m_PreferencesManager) m_PreferencesManager->LoadGems();
    AdManager::InitAdsManager();
    SoundManager::Initialize();
}

void GameManager::OnLevelLoaded() {
    if (Level* level = Level::Instance()) isEndOfLevelLevel = !level->isBonusLevel;
}

void GameManager::OnLevelChanged() {
    Level* level = Level::Instance();
    if (StencilHandler* handler = SingleInstance<StencilHandler>::Get(); handler && level) {
        handler->failOffset = PlayerModeUtils::isDoublePlayerMode(level->playerMode)
                                  ? handler->doubleActorFailOffset
                                  : handler->singleActorFailOffset;
    }
    if (Player* player = SingleInstance<Player>::Get()) player->InitPlayer();
}

void GameManager::OnLevelStarted() {
    const int level = m_LevelManager ? m_LevelManager->CurrentLevel() : 0;
    PublisherSdk::ReportProgression(ProgressionStatus::Start, std::to_string(level));
}

void GameManager::EndLevel(bool won) {
    class LevelManager* lm = m_LevelManager;
    if (!lm) return;
    const int levelIndex = lm->CurrentLevel();

    if (!lm->shownMultiplier) lm->showMultiplier = PublisherSdk::RewardedVideoReady();

    const bool bonusDue = m_BonusLevelManager &&
                          m_BonusLevelManager->IsBonusLevelIndex(levelIndex) &&
                          !lm->shownBonusLevel;
    if (won && bonusDue) lm->SetShowBonusLevel(PublisherSdk::RewardedVideoReady());

    Level* level = Level::Instance();
    if (won && level && level->isBonusLevel && m_GemsManager)
        m_GemsManager->IncreaseGems(50, false);

    if (won && !lm->showMultiplier) HandleBonusGems();

    PublisherSdk::ReportProgression(won ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                    std::to_string(levelIndex));

    lm->LevelFinished(won);

    // With no revive on offer the level's remaining gems go: GemContainer::ClearGems() does it
    // once the gem container is in the scene.
}

void GameManager::HandleBonusGems() {
    Level* level = Level::Instance();
    if (!m_GemsManager || !m_LevelManager || !level) return;
    const int obtained = m_GemsManager->CurrentLevelGemsObtained();
    const int bonus = level->CurrentBonusMultiplier();
    const int m = m_LevelManager->multiplier;
    const int total = SaturatingAdd(SaturatingAdd(m_GemsManager->TotalGems(), -obtained),
                                    SaturatingMultiply(SaturatingMultiply(obtained, bonus), m));
    m_GemsManager->SetTotalGems(total);  // raises OnGemsGained
}

void GameManager::SetMultiplierMaxValue(int val) {
    // MultiplierBar::SetMaxMultiplier(val) takes it once the HUD bar is in the scene.
    _multiplierMaxValue = val;
}

void GameManager::ParticleBlast() {
    ParticleSystem* particles = successfulStencilPassParticles.Get();
    if (!particles) {
        Log::Warning("GameManager.ParticleBlast: the scene has no success particles");
        return;
    }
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
