#pragma once
// Runs the walls of a level. Its object is the parent of every wall, so moving it moves the row.
// Prepare() lays the level's walls out in front of the player, then (on a regular level) ten
// gates x1..x10 and a chest; the front wall waits on the "Stencil" layer the pass test sees, the
// others on a layer the rays ignore. Every physics step the row comes closer, and the front wall
// or gate is judged from the latest pass test when it crosses the judging line.

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "core/Hub.h"
#include "gameplay/Collisions.h"
#include "gameplay/PassedObjectHider.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class CharacterProjection;
class ChestProp;
class GameObject;
class ICollided;
class ILevel;
class IStencilPassedStrategy;
class Player;
class ReworkedEndLevelStencil;
class Transform;

class StencilHandler : public Cloneable<StencilHandler, IStencilHandler> {
  public:
    float singleActorFailOffset = 0;
    float doubleActorFailOffset = 0;
    GameObject* feverBlast = nullptr;  // template of the blast of a wall smashed during fever

    Vec3 initialPosition{};
    // The judging line in use: world z below which the front wall is judged.
    float failOffset = 0;
    ObjectPtr<CharacterProjection> characterProjection;        // may be absent
    ObjectPtr<CharacterProjection> staticCharacterProjection;  // may be absent
    float stencilsGap = 1;

    // The run of the level: set up in Awake (a clone starts its own), advanced by the judgement.
    GameObject* chestProp = nullptr;
    bool hasWon = false;
    Event<> OnStencilsSpawned;
    int obstaclesPassedWithFever = 0;
    int totalStencilsPassed = 0;
    int obstaclePassedCount = 0;
    int hittableCollidedCount = 0;

    static constexpr float kReviveDistance = 18;
    static constexpr float kPassedHideDelay = 2;
    // A passed wall or gate also goes once it is this far past the judging line (clear of the
    // character, before it reaches the camera behind it).
    static constexpr float kHideBehindJudgingLine = 0.9f;
    static constexpr float kWinDelayWithChest = 2;
    static constexpr float kWinDelayWithoutChest = 0.5f;
    static constexpr float kExplodedWallLifetime = 5;

    // Instantiates the level's walls as children at local z 0, gap, 2·gap ..., the gates and the
    // chest behind them, and raises OnStencilsSpawned. A level without walls gets nothing and
    // raises nothing.
    void Prepare();
    // Keeps the latest pass test for the judgement.
    void SetStatus(const Collisions& collisions);
    // Judges the front wall or gate: failed, passed or perfect, and all that follows.
    void OnEnteredStencil();
    // After a watched revive video: the failed wall, still in front, goes 18 units back.
    void OnRevive();
    // Fever smashes the front wall: blast, flying pieces, the wall gone 5 s later.
    void ExplodeStencil();
    // The obstacles of the latest pass test are smashed and the perfect streak ends.
    void OnCollideWithHittable() override;
    void DestroyAllStencils();
    void DestroyAllBonusStencils();
    void DestroyInstances();
    void DestroyAllBonusStencilsAnim();

    // The judging line in use now: one unit further out while fever runs.
    float JudgingLine();

    void SetFailOffset(bool doubleActors);
    float GetFailOffset() const { return failOffset; }

    // Walls not yet judged, front first.
    const std::deque<GameObject*>& Stencils() const { return live_.stencils; }
    GameObject* FrontStencil() const {
        return live_.stencils.empty() ? nullptr : live_.stencils.front();
    }
    const std::deque<ReworkedEndLevelStencil*>& BonusStencils() const {
        return live_.bonusStencils;
    }
    ChestProp* Chest() const;

    // The perfect-passage feedback the remote switch "Glow" asks for: chosen when the handler
    // wakes and chosen again when the switch has changed since (the remote configuration may
    // arrive after the scene is built).
    IStencilPassedStrategy* StencilPassedStrategy();

    bool CurrentlyOk() const { return live_.currentlyOk; }
    // The front wall is near enough for the pass test's rays to meet it.
    bool FrontWallInReach() const;
    bool CollideWithHittable() const { return live_.collideWithHittable; }
    const std::array<ICollided*, Collisions::kObstacleSlots>& Hittables() const {
        return live_.hittables;
    }

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    ILevel* GetLevel();
    bool FeverActive();
    void OnPastStencilPerfectly(GameObject* stencil);
    void SendCollisionEvents(GameObject* current);
    // A closed prism from the gate's 2D outline replaces the outline as its collider.
    void PrepareCollider(ReworkedEndLevelStencil& gate);
    void HideLater(GameObject* object, float seconds);
    void SetFrontLayer();
    // The level's slow-motion zones beside the walls just built.
    void PlaceSlowMotionZones(const ILevel& level, const std::vector<GameObject*>& placed);

    // The row and the latest pass test of this handler; a clone places its own.
    struct Live {
        Handle<ILevel> level;
        bool currentlyOk = false;
        bool collideWithHittable = false;
        std::array<ICollided*, Collisions::kObstacleSlots> hittables{};
        Transform* transform = nullptr;
        std::deque<GameObject*> stencils;
        std::vector<GameObject*> slowMotionZones;  // beside their walls, gone with them
        std::deque<ReworkedEndLevelStencil*> bonusStencils;
        PassedObjectHider passedHider;
        IStencilPassedStrategy* stencilPassedStrategy = nullptr;
        bool glowChosen = false;
        std::shared_ptr<IStencilPassedStrategy> confettiStrategy;  // when it is not a component
    };
    PerInstance<Live> live_;
};

}  // namespace pp
