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
#include "platform/anim/Animator.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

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
    // How far ahead of its marker each pass-test ray looks.
    static constexpr float kRayLength = 10;

    // The settings the scene builder gives; a clone's references point into its own tree.
    float slideSmoothness = 1;  // slide change per screen width of finger travel
    std::vector<ObjectPtr<Transform>> boneRoots;
    float failRagdollForce = 1;
    float endOfLevelForgiveness = 0.1f;
    std::vector<ObjectPtr<ParticleSystem>> reviveParticles;
    bool particlesOnFever = false;
    std::vector<ObjectPtr<ParticleSystem>> feverParticles;
    bool changeClothesOnFever = false;
    std::vector<ObjectPtr<GameObject>> clothesOnFever;
    std::vector<std::string> p1PlayerPants{"TCP_Female_Pants_11A", "TCP_Female_Pants_11D"};
    std::vector<std::string> p1PlayerShirts{"TCP_Female_Shirt_11E", "TCP_Female_Shirt_11A"};
    std::vector<std::string> p1PlayerShoes{"TCP_Female_Shoes_11A", "TCP_Female_Shoes_11C",
                                           "TCP_Female_Shoes_11E"};
    ObjectPtr<Transform> p1HairParent;
    ObjectPtr<GameObject> p1AccessoriesParent;
    std::string p1HairString = "TCP_Female_Hairstyle_10A";
    std::string p1PantsString, p1ShirtsString, p1ShoesString;
    ObjectPtr<Transform> p2HairParent;
    ObjectPtr<GameObject> p2AccessoriesParent;
    std::vector<std::string> p2PlayerPants{"TCP_Female_Pants_11A"};
    std::vector<std::string> p2PlayerShirts{"TCP_Female_Shirt_11E"};
    std::vector<std::string> p2PlayerShoes{"TCP_Female_Shoes_11E"};
    std::string p2HairString = "TCP_Female_Hairstyle_10B";
    std::string p2PantsString, p2ShirtsString, p2ShoesString;

    int flipTime = Animator::StringToHash("flipTime");
    bool doubleActors = false;
    PlayerMode playerMode = PlayerMode::Simple_flip;
    // The ray origins of the current mode; InitPlayer collects them (a clone anew).
    PerInstance<std::vector<Transform*>> c1Andc2RayGenPoints;
    bool isLevelStarted = false;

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
    float C1AnimationSlideValue() const { return live_.c1AnimationSlideValue; }
    // Slide value back to the middle, without touching the animators.
    void SetRandomPosition() { live_.c1AnimationSlideValue = 0.5f; }
    // Every transform under `parent` (itself included) whose name contains "RayGenPoint", in
    // hierarchy order.
    static std::vector<Transform*> FindRayCastInChildren(Transform* parent);

    // Level-started change handler.
    void OnIsLevelStartedChange(bool started) { isLevelStarted = started; }
    // Fever handlers: particles on, and off with the normal outfit back.
    void PlayFever();
    void StopFever();

    Animator* C1Animator() const { return live_.c1Animator; }
    Animator* C2Animator() const { return live_.c2Animator; }
    StencilHandler* GetStencilHandler() const { return live_.stencilHandler; }
    uint32_t HitRaysLayerMask() const { return live_.hitRaysLayerMask; }
    float DeviceWidth() const { return live_.deviceWidth; }
    Vec2 LastPointer() const { return live_.lastPointer; }
    const std::vector<Transform*>& BoneTransforms() const { return live_.boneTransforms; }
    const std::vector<Rigidbody*>& RagdollRigidbodies() const { return live_.ragdollRigidbodies; }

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

    ICollided* CachedObstacleOf(const Collider* collider);

    // The obstacle (or none) of the colliders the rays met lately. An entry holds while its
    // collider lives (ids carry a generation) and its object keeps the same components.
    struct ObstacleCacheEntry {
        ObjectId collider{};
        size_t components = 0;
        ICollided* obstacle = nullptr;
    };
    // What InitPlayer finds and the player learns as it runs; a clone finds its own.
    struct Live {
        StencilHandler* stencilHandler = nullptr;
        uint32_t hitRaysLayerMask = 0;
        Animator* c1Animator = nullptr;
        Animator* c2Animator = nullptr;
        float c1AnimationSlideValue = 0.5f;
        Vec2 lastPointer{};
        float deviceWidth = 0;
        std::vector<Rigidbody*> ragdollRigidbodies;
        std::array<ObstacleCacheEntry, 8> obstacleCache{};
        size_t obstacleCacheNext = 0;
        std::vector<Transform*> c1RayGenPoints, c2RayGenPoints;
        std::vector<Transform*> boneTransforms;
        std::vector<Vec3> bonesPositions;
        std::vector<Quat> bonesRotations;
        Handle<ILevel> level;
        bool subscribed = false;
        bool feverSubscribed = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
