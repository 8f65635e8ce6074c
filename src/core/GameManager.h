#pragma once
// The hub of the game scene: holds every manager of the scene, the run's global tuning values and
// the scene objects several systems share, wires the start of the scene and closes a level.
// Reached through SingleInstance<GameManager>::Get(); the managers through its accessors
// (gm->LevelManager()->CurrentLevel()).

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;
class ScreenManager;
class LevelManager;
class GemsManager;
class PreferencesManager;
class HapticsManager;
class AnalyticsManager;
class ScoreManager;
class FeverManager;
class StencilManager;
class ModalManager;
class StatisticsManager;
class ObjectivesManager;
class SkinsManager;
class BonusLevelManager;
class EnvironmentManager;
class LeaderboardManager;
// Scene pieces that arrive with later systems; the hub only holds them.
class ParticleSystem;
class Camera;
class MultiplierBar;
class GemContainer;
class Confetties;

class GameManager : public Cloneable<GameManager> {
  public:
    static constexpr int kMultiplierCount = 10;

    // --- scene references, tuning values and run-time flags (declaration order of the design) ---
    Handle<ParticleSystem> successfulStencilPassParticles;
    MaterialRef successfulStencilPassedGlowMaterial;
    Handle<Camera> camera;
    float bonusSpeedMultiplier = 0;
    Handle<MultiplierBar> multiplierBar;
    GameObject* reworkedEndLevelStencil = nullptr;  // gate template (a prototype)
    std::vector<Color> bonusColors = std::vector<Color>(kMultiplierCount);
    bool isEndOfLevelLevel = false;
    Handle<GemContainer> gemContainer;
    float speedMultiplier = 1;
    int amountOfStencilsForRevive = 3;
    bool deactivateFever = false;
    GameObject* chestPrefab = nullptr;  // chest template (a prototype)
    float feverSpeedMultiplier = 1.75f;
    Handle<Confetties> confetties;

    // --- manager references, set by the scene builder before the scene wakes ---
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
    class ScreenManager* ScreenManager() const { return m_ScreenManager; }
    class LevelManager* LevelManager() const { return m_LevelManager; }
    class GemsManager* GemsManager() const { return m_GemsManager; }
    class PreferencesManager* PreferencesManager() const { return m_PreferencesManager; }
    class HapticsManager* HapticsManager() const { return m_HapticsManager; }
    class AnalyticsManager* AnalyticsManager() const { return m_AnalyticsManager; }
    class ScoreManager* ScoreManager() const { return m_ScoreManager; }
    class FeverManager* FeverManager() const { return m_FeverManager; }
    class StencilManager* StencilManager() const { return m_StencilManager; }
    class ModalManager* ModalManager() const { return m_ModalManager; }
    class StatisticsManager* StatisticsManager() const { return m_StatisticsManager; }
    class ObjectivesManager* ObjectivesManager() const { return m_ObjectivesManager; }
    class SkinsManager* SkinsManager() const { return m_SkinsManager; }
    class BonusLevelManager* BonusLevelManager() const { return m_BonusLevelManager; }
    class EnvironmentManager* EnvironmentManager() const { return m_EnvironmentManager; }
    class LeaderboardManager* LeaderboardManager() const { return m_LeaderBoardManager; }
    // clang-format on

    // Closes the running level: offers, gems, analytics, then LevelManager::LevelFinished.
    void EndLevel(bool won);
    // total − obtained + obtained × gate multiplier × level multiplier; raises OnGemsGained.
    void HandleBonusGems();
    void SetMultiplierMaxValue(int val);
    // The best zone of the multiplier bar, kept while the bar is not in the scene.
    int MultiplierMaxValue() const { return _multiplierMaxValue; }
    void ParticleBlast();
    void PlayConfetti();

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
