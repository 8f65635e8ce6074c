#pragma once
// What is particular to one level, on the root of its level object: its pose, its wall list
// (preset, or generated from the catalogue seeded by the level index), its speed, gem density,
// whether it is a bonus level, and the gate multiplier reached at the end. The tuning and the
// state live on ILevel (core/Hub.h), where the subsystems read them; this class fills them in
// when the level first runs and keeps the level's statistics.

#include "core/Hub.h"

namespace pp {

class LevelManager;
class Stencil;

class Level : public Cloneable<Level, ILevel> {
  public:
    // The running level, or nullptr when the scene has none.
    static Level* Instance();

    float Speed() override;
    void IncreaseCurrentBonusMultiplier(int amount) override;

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

    Handle<class LevelManager> levelManager_;
};

}  // namespace pp
