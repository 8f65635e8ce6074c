#pragma once
// Runs the walls of a level. Its object is the parent of every wall, so moving it moves the row.
// Prepare() lays the level's walls out in front of the player; the front wall waits on the
// "Stencil" layer the pass test sees, the others on a layer the rays ignore.

#include <array>
#include <deque>
#include <vector>

#include "gameplay/Collisions.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class CharacterProjection;
class GameManager;
class GameObject;
class ICollided;
class Level;
class ReworkedEndLevelStencil;
class Transform;

class StencilHandler : public Cloneable<StencilHandler> {
  public:
    StencilHandler() = default;
    // Events are not copied: a copy starts with no subscribers.
    StencilHandler(const StencilHandler& other);

    float singleActorFailOffset = 0;
    float doubleActorFailOffset = 0;
    GameObject* feverBlast = nullptr;  // template of the blast of a wall smashed during fever

    Vec3 initialPosition{};
    // The judging line in use: world z below which the front wall is judged.
    float failOffset = 0;
    CharacterProjection* characterProjection = nullptr;        // may be absent
    CharacterProjection* staticCharacterProjection = nullptr;  // may be absent
    float stencilsGap = 1;
    GameObject* chestProp = nullptr;
    bool hasWon = false;

    Event<> OnStencilsSpawned;

    int obstaclesPassedWithFever = 0;
    int totalStencilsPassed = 0;
    int obstaclePassedCount = 0;
    int hittableCollidedCount = 0;

    // Instantiates the level's walls as children at local z 0, gap, 2·gap ... and raises
    // OnStencilsSpawned. A level without walls gets nothing and raises nothing.
    void Prepare();
    // Keeps the latest pass test for the judgement.
    void SetStatus(const Collisions& collisions);

    void SetFailOffset(bool doubleActors);
    float GetFailOffset() const { return failOffset; }

    // Walls not yet judged, front first.
    const std::deque<GameObject*>& Stencils() const { return _stencils; }
    GameObject* FrontStencil() const { return _stencils.empty() ? nullptr : _stencils.front(); }
    const std::deque<ReworkedEndLevelStencil*>& BonusStencils() const { return _bonusStencils; }

    bool CurrentlyOk() const { return _currentlyOk; }
    bool CollideWithHittable() const { return _collideWithHittable; }
    const std::array<ICollided*, Collisions::kObstacleSlots>& Hittables() const {
        return _hittables;
    }

  protected:
    void Awake() override;

  private:
    Level* GetLevel();

    GameManager* m_GameManager = nullptr;  // filled on first use
    Handle<Level> m_Level;
    bool _currentlyOk = false;
    bool _collideWithHittable = false;
    std::array<ICollided*, Collisions::kObstacleSlots> _hittables{};
    Transform* _transform = nullptr;
    std::deque<GameObject*> _stencils;
    std::deque<ReworkedEndLevelStencil*> _bonusStencils;
};

}  // namespace pp
