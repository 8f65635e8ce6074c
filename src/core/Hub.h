#pragma once
// What every subsystem may reach of the game on top: the hub with its managers, the level flow
// and the running level. GameManager, LevelManager and Level in game/ implement these faces; a
// subsystem includes this header and the headers of the subsystems it calls, never game/, so
// the level flow can know every subsystem while no subsystem knows the level flow.
//
// The faces carry the state that subsystems read and write (a level's tuning, the offer flags,
// the events) as plain members, and the steps that need the whole game as pure functions.

#include <vector>

#include "core/LevelRules.h"
#include "core/PlayerMode.h"
#include "core/PresetGemRow.h"
#include "core/SlowMotionZones.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;
class Stencil;
class ScreenManager;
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
class EnvironmentManager;
class LeaderboardManager;
// Scene pieces that arrive with later systems; the hub only holds them.
class ParticleSystem;
class Camera;
class MultiplierBar;
class GemContainer;
class Confetties;

// The level flow as the subsystems see it: the level index, whether the run is on, what the
// end of a level offers, the flow's events and the steps a screen or a finish line may ask for.
class ILevelManager : public Component {
  public:
    bool showRevive = false;
    bool shownRevive = false;
    bool showMultiplier = false;
    bool shownMultiplier = false;
    bool showBonusLevel = false;  // persisted under SaveKeys::ShowBonusLevel
    bool shownBonusLevel = false;
    int multiplier = 1;

    static inline Event<> OnLevelManagerInitialized;  // class-wide: subscribe with an owner
    Event<> OnGetCurrentLevel;
    Event<> OnLevelChanged;
    Event<> OnLevelStarted;
    Event<> OnLevelLoaded;
    Event<> OnWin;
    Event<> OnLose;
    Event<> OnNextLevel;
    Event<> OnRestartLevel;
    Event<bool> OnIsLevelStartedChange;

    int CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(int level) { currentLevel_ = level; }  // memory only
    // The index the level after this one plays at: the only place the index advances, for the
    // save on a win and for the level flow on the next level. It stops at the top of the range.
    int NextLevelIndex() const;
    bool IsLevelStarted() const { return isLevelStarted_; }
    void SetIsLevelStarted(bool started);  // raises OnIsLevelStartedChange
    float TimeSinceLevelStarted() const { return timeSinceLevelStarted_; }

    virtual void StartLevel() = 0;
    virtual void LevelFinished(bool won) = 0;
    virtual void NextLevel() = 0;
    virtual void RestartLevel() = 0;
    // Sets showBonusLevel and stores it at once: the scene reloads before the level is built.
    virtual void SetShowBonusLevel(bool show) = 0;
    // Stores the move the next levels play after a move is won.
    virtual void SetCurrentPose(PlayerMode mode) = 0;

  protected:
    int currentLevel_ = 0;
    bool isLevelStarted_ = false;
    float timeSinceLevelStarted_ = 0;
};

// The running level as the subsystems see it: its tuning and its state, on the root of its
// level object.
class ILevel : public Component {
  public:
    static constexpr int MAX_SPEED_AT_LEVEL = 40;
    static inline float LEVELS_REDUCTION = 0.7f;

    // The first level in the scene, cached; looked up again once the cached one is destroyed.
    static ILevel* Instance();

    bool isDemo = false;
    std::vector<Stencil*> stencils;  // wall templates, front first
    float defaultSpeed = 5;
    float speedMultiply = 1;
    float gemProbability = 0.5f;
    int minGemAmount = 4;
    int maxGemAmount = 10;
    // One per preset wall, front first; empty: each wall draws its row (gemProbability, amounts).
    std::vector<PresetGemRow> gemRows;
    SlowMotionZones slowMotion;  // the walls the stencil handler puts a slow-motion zone on
    int numberOfFeversInLevel = 0;
    bool playingEndLevel = false;
    bool isBonusLevel = false;
    float defaultGapMultiply = 1;
    bool fatnessLevelRandom = false;
    PlayerMode playerMode = PlayerMode::Simple_flip;
    int currentBonusMultiplier = 1;  // gates passed + 1; the stencil handler advances it

    // speedMultiply × defaultSpeed, × the hub's feverSpeedMultiplier while fever runs.
    virtual float Speed() = 0;
    const std::vector<Stencil*>& Stencils() const { return stencils; }
    // LEVELS_REDUCTION × wall count in single precision, a half rounding to the even neighbour.
    int GetNumberOfStencilsInLevel() const;
    void SetStencils(const std::vector<Stencil*>& list) { stencils = list; }
    // Gates passed, at least 1 and at most kGateCount.
    int CurrentBonusMultiplier() const;
    virtual void IncreaseCurrentBonusMultiplier(int amount) = 0;

  private:
    static inline Handle<ILevel> instance_;
};

// The row of walls as the subsystems see it: what the obstacles the character runs into report.
class IStencilHandler : public Component {
  public:
    // The obstacles of the latest pass test are smashed and the perfect streak ends.
    virtual void OnCollideWithHittable() = 0;
};

// The hub as the subsystems see it: the scene's managers, the scene objects several systems
// share, the run's global tuning values, and closing a level.
class IGameManager : public Component {
  public:
    Handle<ParticleSystem> successfulStencilPassParticles;
    MaterialRef successfulStencilPassedGlowMaterial;
    Handle<Camera> camera;
    float bonusSpeedMultiplier = 0;
    Handle<MultiplierBar> multiplierBar;
    GameObject* reworkedEndLevelStencil = nullptr;  // gate template (a prototype)
    std::vector<Color> bonusColors = std::vector<Color>(kGateCount);
    bool isEndOfLevelLevel = false;
    Handle<GemContainer> gemContainer;
    float speedMultiplier = 1;
    int amountOfStencilsForRevive = 3;
    bool deactivateFever = false;
    GameObject* chestPrefab = nullptr;  // chest template (a prototype)
    float feverSpeedMultiplier = 1.75f;
    Handle<Confetties> confetties;

    // clang-format off
    virtual class ScreenManager* ScreenManager() const = 0;
    virtual ILevelManager* LevelManager() const = 0;
    virtual class GemsManager* GemsManager() const = 0;
    virtual class PreferencesManager* PreferencesManager() const = 0;
    virtual class HapticsManager* HapticsManager() const = 0;
    virtual class AnalyticsManager* AnalyticsManager() const = 0;
    virtual class ScoreManager* ScoreManager() const = 0;
    virtual class FeverManager* FeverManager() const = 0;
    virtual class StencilManager* StencilManager() const = 0;
    virtual class ModalManager* ModalManager() const = 0;
    virtual class StatisticsManager* StatisticsManager() const = 0;
    virtual class ObjectivesManager* ObjectivesManager() const = 0;
    virtual class SkinsManager* SkinsManager() const = 0;
    virtual class EnvironmentManager* EnvironmentManager() const = 0;
    virtual class LeaderboardManager* LeaderboardManager() const = 0;
    // clang-format on

    // Closes the running level: offers, gems, analytics, then the level flow's LevelFinished.
    virtual void EndLevel(bool won) = 0;
    // A watched revive video: the fallen character stands up in the pose of the hit...
    virtual void RevivePlayer() = 0;
    // ...and the failed wall, still in front, goes back to be judged again.
    virtual void PushWallsBackAfterRevive() = 0;
    // The shared success particles of a perfect passage, cleared and replayed.
    virtual void ParticleBlast() = 0;
    // Both effects of the win confetti.
    virtual void PlayConfetti() = 0;
};

// The scene's hub, found on first use and cached until its scene is gone. A scene without a hub
// (a tool, a bare test) reads as nullptr, and so does a hub without the asked manager.
IGameManager* Hub();

}  // namespace pp
