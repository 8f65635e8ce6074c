#pragma once
// Owns the level index and the life of one level: picks and instantiates the level object, applies
// the per-level scene changes, starts the run at the first tap, closes it won or lost and moves on
// by reloading "MainScene". Every other system learns about the level through its events, which
// it reaches on ILevelManager (core/Hub.h).

#include <string>
#include <vector>

#include "core/Hub.h"
#include "core/PlayerMode.h"
#include "game/ChangeableElement.h"

namespace pp {

class GameObject;
class Transform;

class LevelManager : public Cloneable<LevelManager, ILevelManager> {
  public:
    static constexpr const char* kSceneName = "MainScene";
    static constexpr const char* kLevelParentName = "---------- LEVEL ----------";

    // The level templates and the wall counts; the offer flags and the events are on
    // ILevelManager.
    GameObject* demoLevel = nullptr;  // template played at level index 0
    std::vector<GameObject*> levels;  // level index i uses levels[i mod size]
    std::vector<int> stencilAmounts;  // walls per level by index (the last entry is never used)
    PlayerMode defaultPose = PlayerMode::Simple_flip;
    int maxAmountOfStencilsPerLevel = 0;
    std::vector<ChangeableElement> changeableElements;
    bool forceCurrentLevel = false;
    int currentLevelForced = 0;

    void InitLevelManager();
    void InstantiateCurrentLevel();
    void SetChangeableElements();
    void StartLevel() override;
    void LevelFinished(bool won) override;
    void NextLevel() override;
    void RestartLevel() override;
    void SetShowBonusLevel(bool show) override;

    PlayerMode CurrentPose();
    void SetCurrentPose(PlayerMode mode) override;  // stores the latest pose only

    // levels[CurrentLevel mod size], or nullptr when there is no level template.
    GameObject* GetCurrentLevelControl() const;
    // The level's parent; created on first use as "---------- LEVEL ----------".
    Transform& LevelParent();

  protected:
    void Update() override;

  private:
    Handle<GameObject> levelParent_;
};

}  // namespace pp
