#pragma once
// What is particular to one level, on the root of its level object: its pose, its wall list
// (preset, or generated from the catalogue seeded by the level index), its speed, gem density,
// whether it is a bonus level, and the gate multiplier reached at the end.

#include <vector>

#include "gameplay/PlayerMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameManager;
class LevelManager;
class Stencil;

class Level : public Cloneable<Level> {
  public:
    static constexpr int MAX_SPEED_AT_LEVEL = 40;
    static inline float LEVELS_REDUCTION = 0.7f;

    // The first Level in the scene, cached; looked up again once the cached one is destroyed.
    static Level* Instance();

    // --- fields, in declaration order ---
    bool isDemo = false;
    std::vector<Stencil*> stencils;  // wall templates, front first
    float defaultSpeed = 5;
    float speedMultiply = 1;
    float gemProbability = 0.5f;
    int minGemAmount = 4;
    int maxGemAmount = 10;
    int numberOfFeversInLevel = 0;
    bool playingEndLevel = false;
    bool isBonusLevel = false;
    float defaultGapMultiply = 1;
    bool fatnessLevelRandom = false;
    PlayerMode playerMode = PlayerMode::Simple_flip;
    int _currentBonusMultiplier = 1;  // gates passed + 1; the stencil handler advances it

    // speedMultiply × defaultSpeed, × the hub's feverSpeedMultiplier while fever runs.
    float Speed();
    const std::vector<Stencil*>& Stencils() const { return stencils; }
    // LEVELS_REDUCTION × wall count in single precision, a half rounding to the even neighbour.
    int GetNumberOfStencilsInLevel() const;
    void SetStencils(const std::vector<Stencil*>& list) { stencils = list; }
    // Gates passed, at least 1 and at most 10.
    int CurrentBonusMultiplier() const;
    void IncreaseCurrentBonusMultiplier(int amount);

    // Event handlers (public so the wiring reads plainly).
    void FeverStared();
    void OnWin();
    void OnLevelChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    class LevelManager* LevelManagerRef();
    // Builds the wall list of a regular level; false when the catalogue has no candidate.
    bool GenerateStencils();
    void FitPresetWallsToPose();

    static inline Handle<Level> m_Instance;
    Handle<class LevelManager> m_LevelManager;
};

}  // namespace pp
