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
    // The managers, set by the scene builder before the scene wakes.
    class ScreenManager* m_ScreenManager = nullptr;
    class LevelManager* m_LevelManager = nullptr;
    class GemsManager* m_GemsManager = nullptr;
    class PreferencesManager* m_PreferencesManager = nullptr;
    class HapticsManager* m_HapticsManager = nullptr;
    class AnalyticsManager* m_AnalyticsManager = nullptr;
    class ScoreManager* m_ScoreManager = nullptr;
    class FeverManager* m_FeverManager = nullptr;
    class StencilManager* m_StencilManager = nullptr;
    class ModalManager* m_ModalManager = nullptr;
    class StatisticsManager* m_StatisticsManager = nullptr;
    class ObjectivesManager* m_ObjectivesManager = nullptr;
    class SkinsManager* m_SkinsManager = nullptr;
    class BonusLevelManager* m_BonusLevelManager = nullptr;
    class EnvironmentManager* m_EnvironmentManager = nullptr;
    class LeaderboardManager* m_LeaderBoardManager = nullptr;

    // clang-format off
    class ScreenManager* ScreenManager() const override { return m_ScreenManager; }
    class LevelManager* LevelManager() const override { return m_LevelManager; }
    class GemsManager* GemsManager() const override { return m_GemsManager; }
    class PreferencesManager* PreferencesManager() const override { return m_PreferencesManager; }
    class HapticsManager* HapticsManager() const override { return m_HapticsManager; }
    class AnalyticsManager* AnalyticsManager() const override { return m_AnalyticsManager; }
    class ScoreManager* ScoreManager() const override { return m_ScoreManager; }
    class FeverManager* FeverManager() const override { return m_FeverManager; }
    class StencilManager* StencilManager() const override { return m_StencilManager; }
    class ModalManager* ModalManager() const override { return m_ModalManager; }
    class StatisticsManager* StatisticsManager() const override { return m_StatisticsManager; }
    class ObjectivesManager* ObjectivesManager() const override { return m_ObjectivesManager; }
    class SkinsManager* SkinsManager() const override { return m_SkinsManager; }
    class BonusLevelManager* BonusLevelManager() const { return m_BonusLevelManager; }
    class EnvironmentManager* EnvironmentManager() const override { return m_EnvironmentManager; }
    class LeaderboardManager* LeaderboardManager() const override { return m_LeaderBoardManager; }
    // clang-format on

    // Closes the running level: offers, gems, analytics, then LevelManager::LevelFinished.
    void EndLevel(bool won) override;
    // total − obtained + obtained × gate multiplier × level multiplier; raises OnGemsGained.
    void HandleBonusGems();
    void SetMultiplierMaxValue(int val);
    // The best zone of the multiplier bar, kept while the bar is not in the scene.
    int MultiplierMaxValue() const { return _multiplierMaxValue; }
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

    int _multiplierMaxValue = 0;
};

}  // namespace pp
