#pragma once
// Owns the level index and the life of one level: picks and instantiates the level object, applies
// the per-level scene changes, starts the run at the first tap, closes it won or lost and moves on
// by reloading "MainScene". Every other system learns about the level through its events.

#include <string>
#include <vector>

#include "core/ChangeableElement.h"
#include "gameplay/PlayerMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameManager;
class GameObject;
class Transform;

class LevelManager : public Cloneable<LevelManager> {
  public:
    static constexpr const char* kSceneName = "MainScene";
    static constexpr const char* kLevelParentName = "---------- LEVEL ----------";
    static constexpr const char* kShowBonusLevelKey = "showBonusLevel";
    static constexpr const char* kLatestPoseUsedKey = "LatestPoseUsed";

    // --- fields, in declaration order ---
    GameObject* DemoLevel = nullptr;  // template played at level index 0
    std::vector<GameObject*> Levels;  // level index i uses Levels[i mod size]
    std::vector<int> stencilAmounts;  // walls per level by index (the last entry is never used)
    PlayerMode DefaultPose = PlayerMode::Simple_flip;
    int maxAmountOfStencilsPerLevel = 0;
    bool showRevive = false;
    bool shownRevive = false;
    bool showMultiplier = false;
    bool shownMultiplier = false;
    bool showBonusLevel = false;  // persisted under "showBonusLevel"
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

    std::vector<ChangeableElement> ChangeableElements;
    bool forceCurrentLevel = false;
    int currentLevelForced = 0;

    // --- operations ---
    void InitLevelManager();
    void InstantiateCurrentLevel();
    void SetChangeableElements();
    void StartLevel();
    void LevelFinished(bool won);
    void NextLevel();
    void RestartLevel();
    void SetShowBonusLevel(bool show);

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }  // memory only
    bool IsLevelStarted() const { return m_IsLevelStarted; }
    void SetIsLevelStarted(bool started);  // raises OnIsLevelStartedChange
    float TimeSinceLevelStarted() const { return _timeSinceLevelStarted; }

    PlayerMode CurrentPose();
    void SetCurrentPose(PlayerMode mode);  // stores "LatestPoseUsed" only

    // Levels[CurrentLevel mod size], or nullptr when there is no level template.
    GameObject* GetCurrentLevelControl() const;
    // The level's parent; created on first use as "---------- LEVEL ----------".
    Transform& LevelParent();

  protected:
    void Update() override;

  private:
    Handle<GameObject> m_LevelParrent;
    int _currentLevel = 0;
    bool m_IsLevelStarted = false;
    float _timeSinceLevelStarted = 0;
};

}  // namespace pp
