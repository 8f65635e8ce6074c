#pragma once
// The parent of the level's gem paths. When the walls are laid out it lays a path in front of
// some of them (and a reward pickup every few levels), and it scrolls them toward the player at
// the level's speed. The hub's
// slow-motion factor is not applied here (the walls take it): in a slow-motion zone the gems
// keep the level's pace while the walls slow down.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;
class ILevel;
struct PresetGemRow;

class GemContainer : public Cloneable<GemContainer> {
  public:
    // How far in front of its wall (toward the player) a path starts.
    static constexpr float kPathAheadOfWall = 7.1f;
    // The reward pickup: in front of the middle wall of every `rewardPickupLevelsApart`-th
    // regular level, where the body passes whatever the pose (the waist, the track's middle),
    // between that wall's gem row and the wall.
    static constexpr float kPickupAheadOfWall = 3.5f;
    static constexpr float kPickupHeight = 1.1f;
    const GameObject* rewardPickup = nullptr;  // its template
    int rewardPickupLevelsApart = 0;           // 0: none

    // A path for the walls that draw one, in the order of the row.
    void SpawnGemPaths();
    // Destroys every path of the level (gems already flying to the counter have left them).
    void ClearGems();

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    ILevel* GetLevel();
    void SpawnGemPath(const GameObject& stencil);
    // A hand-made level's row in front of `stencil`; none when the row names no template.
    void SpawnPresetGemPath(const GameObject& stencil, const PresetGemRow& row);
    void PlacePath(const GameObject& prototype, int amount, const GameObject& stencil);
    void SpawnRewardPickup();

    Handle<ILevel> level_;
};

}  // namespace pp
