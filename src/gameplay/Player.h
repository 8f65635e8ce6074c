#pragma once
// The runner: one character (child 0), or two side by side in a two-character mode (child 1 shown
// only then). The character stays in place; the finger scrubs its pose between the move's two
// key poses through the animator parameter "flipTime". Marker children whose name contains
// "RayGenPoint" are the origins of the pass-test rays.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerMode.h"
#include "gameplay/Collisions.h"
#include "gameplay/TransformPath.h"
#include "platform/anim/Animator.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class Collider;
class GameObject;
class ICollided;
class ILevel;
class ParticleSystem;
class Rigidbody;
class StencilHandler;
class Transform;

class Player : public Cloneable<Player> {
  public:
    Player() = default;
    // A copy re-points its references under the player at its own hierarchy and starts
    // uninitialised (InitPlayer fills the rest).
    Player(const Player& other);

    // --- fields, in declaration order ---
    float slideSmoothness = 1;  // slide change per screen width of finger travel
    std::vector<Transform*> boneRoots;
    float failRagdollForce = 1;
    float endOfLevelForgiveness = 0.1f;
    std::vector<ParticleSystem*> reviveParticles;
    bool particlesOnFever = false;
    std::vector<ParticleSystem*> feverParticles;
    bool changeClothesOnFever = false;
    std::vector<GameObject*> clothesOnFever;
    std::vector<std::string> p1PlayerPants{"TCP_Female_Pants_11A", "TCP_Female_Pants_11D"};
    std::vector<std::string> p1PlayerShirts{"TCP_Female_Shirt_11E", "TCP_Female_Shirt_11A"};
    std::vector<std::string> p1PlayerShoes{"TCP_Female_Shoes_11A", "TCP_Female_Shoes_11C",
                                           "TCP_Female_Shoes_11E"};
    Transform* p1HairParent = nullptr;
    GameObject* p1AccessoriesParent = nullptr;
    std::string p1HairString = "TCP_Female_Hairstyle_10A";
    std::string p1PantsString, p1ShirtsString, p1ShoesString;
    Transform* p2HairParent = nullptr;
    GameObject* p2AccessoriesParent = nullptr;
    std::vector<std::string> p2PlayerPants{"TCP_Female_Pants_11A"};
    std::vector<std::string> p2PlayerShirts{"TCP_Female_Shirt_11E"};
    std::vector<std::string> p2PlayerShoes{"TCP_Female_Shoes_11E"};
    std::string p2HairString = "TCP_Female_Hairstyle_10B";
    std::string p2PantsString, p2ShirtsString, p2ShoesString;

    int flipTime = Animator::StringToHash("flipTime");
    bool doubleActors = false;
    PlayerMode playerMode = PlayerMode::Simple_flip;
    std::vector<Transform*> c1Andc2RayGenPoints;
    bool isLevelStarted = false;

    // --- operations ---
    // Prepares the player for the level (once per scene, on the level-changed event).
    void InitPlayer();
    // Shows character 2 only in a two-character mode and plays the mode's state on both.
    void SetPlayerMode(PlayerMode mode);
    // true: the character falls (pose snapshot, animators off, bodies dynamic, a push backwards);
    // false: stands up again in the snapshot pose, bodies kinematic, animators on.
    void SetRagdoll(bool ragdoll);
    // After a watched revive video: stands up in the pose of the hit, with the revive particles.
    void RevivePlayer();
    // A random outfit from the name tables, shown on both characters.
    void SetRandClothes();
    // The pass test of this physics step: rays from the markers along +z on walls, the slide
    // window at the end gates.
    Collisions CheckCollision();
    float C1AnimationSlideValue() const { return _c1AnimationSlideValue; }
    // Slide value back to the middle, without touching the animators.
    void SetRandomPosition() { _c1AnimationSlideValue = 0.5f; }
    // Every transform under `parent` (itself included) whose name contains "RayGenPoint", in
    // hierarchy order.
    static std::vector<Transform*> FindRayCastInChildren(Transform* parent);

    // Level-started change handler.
    void OnIsLevelStartedChange(bool started) { isLevelStarted = started; }
    // Fever handlers: particles on, and off with the normal outfit back.
    void PlayFever();
    void StopFever();

    Animator* C1Animator() const { return _c1Animator; }
    Animator* C2Animator() const { return _c2Animator; }
    StencilHandler* GetStencilHandler() const { return _stencilHandler; }
    uint32_t HitRaysLayerMask() const { return _hitRaysLayerMask; }
    float DeviceWidth() const { return _deviceWidth; }
    Vec2 LastPointer() const { return _lastPointer; }
    const std::vector<Transform*>& BoneTransforms() const { return _boneTransforms; }
    const std::vector<Rigidbody*>& RagdollRigidbodies() const { return _ragdollRigidbodies; }

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    // Finger input: the horizontal travel scrubs the slide value.
    void ReadFinger();
    void ApplySlideToAnimators();
    // c1Andc2RayGenPoints for the current mode: character 1's markers, then character 2's
    // whenever the mode shows character 2.
    void CollectRayOrigins();
    // Shows `chosen` and hides the other names of `table` under `character`.
    static void ShowOutfitPiece(Transform* character, const std::vector<std::string>& table,
                                const std::string& chosen);

    StencilHandler* _stencilHandler = nullptr;
    uint32_t _hitRaysLayerMask = 0;
    Animator* _c1Animator = nullptr;
    Animator* _c2Animator = nullptr;
    float _c1AnimationSlideValue = 0.5f;
    Vec2 _lastPointer{};
    float _deviceWidth = 0;
    std::vector<Rigidbody*> _ragdollRigidbodies;
    // The obstacle (or none) of the colliders the rays met lately. An entry holds while its
    // collider lives (ids carry a generation) and its object keeps the same components.
    struct ObstacleCacheEntry {
        ObjectId collider{};
        size_t components = 0;
        ICollided* obstacle = nullptr;
    };
    std::array<ObstacleCacheEntry, 8> _obstacleCache{};
    size_t _obstacleCacheNext = 0;
    ICollided* CachedObstacleOf(const Collider* collider);
    std::vector<Transform*> _c1RayGenPoints, _c2RayGenPoints;
    std::vector<Transform*> _boneTransforms;
    std::vector<Vec3> _bonesPositions;
    std::vector<Quat> _bonesRotations;
    Handle<ILevel> m_Level;
    bool subscribed_ = false;
    bool feverSubscribed_ = false;

    // References under the player recorded by a copy, resolved in Awake.
    void ResolveCopiedReferences();
    std::vector<LocalTransformRef> pendingBoneRoots_;
    std::vector<LocalTransformRef> pendingClothes_;
    LocalTransformRef pendingP1Hair_, pendingP2Hair_, pendingP1Accessories_, pendingP2Accessories_;
    bool pendingRefs_ = false;
};

}  // namespace pp
