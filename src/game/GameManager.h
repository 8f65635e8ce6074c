#pragma once
// The hub of the game scene: holds every manager of the scene, wires the start of the scene and
// closes a level. Subsystems reach it as IGameManager through Hub() (core/Hub.h), which also
// carries the run's global tuning values and the scene objects several systems share; the
// managers through its accessors (gm->LevelManager()->CurrentLevel()).

#include "core/Hub.h"
#include "game/LevelManager.h"

namespace pp {

class ScreenManager;
class LevelManager;
class BonusLevelManager;

class GameManager : public Cloneable<GameManager, IGameManager> {
  public:
    // The managers, set by the scene builder before the scene wakes; read through the accessors.
    struct Managers {
        class ScreenManager* screens = nullptr;
        class LevelManager* levels = nullptr;
        class GemsManager* gems = nullptr;
        class PreferencesManager* preferences = nullptr;
        class HapticsManager* haptics = nullptr;
        class AnalyticsManager* analytics = nullptr;
        class ScoreManager* score = nullptr;
        class FeverManager* fever = nullptr;
        class StencilManager* stencils = nullptr;
        class ModalManager* modals = nullptr;
        class StatisticsManager* statistics = nullptr;
        class ObjectivesManager* objectives = nullptr;
        class SkinsManager* skins = nullptr;
        class BonusLevelManager* bonusLevels = nullptr;
        class EnvironmentManager* environments = nullptr;
        class LeaderboardManager* leaderboard = nullptr;
    };
    Managers managers;

    // clang-format off
    class ScreenManager* ScreenManager() const override { return managers.screens; }
    class LevelManager* LevelManager() const override { return managers.levels; }
    class GemsManager* GemsManager() const override { return managers.gems; }
    class PreferencesManager* PreferencesManager() const override { return managers.preferences; }
    class HapticsManager* HapticsManager() const override { return managers.haptics; }
    class AnalyticsManager* AnalyticsManager() const override { return managers.analytics; }
    class ScoreManager* ScoreManager() const override { return managers.score; }
    class FeverManager* FeverManager() const override { return managers.fever; }
    class StencilManager* StencilManager() const override { return managers.stencils; }
    class ModalManager* ModalManager() const override { return managers.modals; }
    class StatisticsManager* StatisticsManager() const override { return managers.statistics; }
    class ObjectivesManager* ObjectivesManager() const override { return managers.objectives; }
    class SkinsManager* SkinsManager() const override { return managers.skins; }
    class BonusLevelManager* BonusLevelManager() const { return managers.bonusLevels; }
    class EnvironmentManager* EnvironmentManager() const override { return managers.environments; }
    class LeaderboardManager* LeaderboardManager() const override { return managers.leaderboard; }
    // clang-format on

    // Closes the running level: offers, gems, analytics, then LevelManager::LevelFinished.
    void EndLevel(bool won) override;
    // total − obtained + obtained × gate multiplier × level multiplier; raises OnGemsGained.
    void HandleBonusGems();
    // The middle zone of the multiplier bar pays `val` (10 in a bonus level).
    void SetMultiplierMaxValue(int val);
    // What the bar was last given, kept for a scene without the bar.
    int MultiplierMaxValue() const { return multiplierMaxValue_; }
    void RevivePlayer() override;
    void PushWallsBackAfterRevive() override;
    void ParticleBlast() override;
    void PlayConfetti() override;

    // The configuration check of bonusColors: exactly one colour per gate multiplier.
    void OnValidate();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnLevelStarted();
    void OnLevelChanged();
    void OnLevelLoaded();

    int multiplierMaxValue_ = 0;
};

}  // namespace pp
