#include "gameplay/Player.h"

#include "core/Hub.h"
#include "core/SingleInstance.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/ICollided.h"
#include "obstacles/ObstacleParts.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "scoring/FeverManager.h"

namespace pp {
namespace {

// Every transform under `root` (itself included), parents before children.
void CollectTree(Transform* root, std::vector<Transform*>& out) {
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
}

// The first object named `name` under `root`, depth first.
Transform* FindDeep(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (Transform* child : root->children())
        if (Transform* t = FindDeep(child, name)) return t;
    return nullptr;
}

void SetShown(Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

void Player::Awake() {
    IGameManager* gm = Hub();
    if (!live_.subscribed) {
        if (ILevelManager* lm = gm ? gm->LevelManager() : nullptr) {
            lm->OnIsLevelStartedChange.Add(
                this, [this](bool started) { OnIsLevelStartedChange(started); });
            live_.subscribed = true;
        }
    }
    if (!live_.feverSubscribed) {
        if (class FeverManager* fever = gm ? gm->FeverManager() : nullptr) {
            fever->OnFeverStart.Add(this, [this] { PlayFever(); });
            fever->OnFeverStop.Add(this, [this] { StopFever(); });
            live_.feverSubscribed = true;
        }
    }
}

std::vector<Transform*> Player::FindRayCastInChildren(Transform* parent) {
    std::vector<Transform*> out;
    if (!parent) return out;
    // Depth first, the parent before its children: the hierarchy order.
    std::vector<Transform*> stack{parent};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name().find("RayGenPoint") != std::string::npos) out.push_back(t);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

void Player::InitPlayer() {
    // The animators of the shown objects: character 1's first, then character 2's.
    std::vector<Animator*> animators = GetComponentsInChildren<Animator>(false);
    if (animators.empty()) {
        Log::Error("Player.InitPlayer: no shown Animator under '{}'", gameObject()->name());
        return;
    }
    live_.c1Animator = animators[0];
    live_.c2Animator = animators.size() > 1 ? animators[1] : nullptr;
    if (!live_.c2Animator && transform().childCount() > 1) {
        // Character 2 waits hidden until a two-character mode shows it; take the animator it
        // will show with, so that mode drives both characters.
        Transform* c2 = transform().GetChild(1);
        for (Animator* a : c2->gameObject()->GetComponentsInChildren<Animator>(true)) {
            bool shownWithC2 = true;
            for (Transform* t = &a->transform(); t && t != c2; t = t->parent())
                shownWithC2 = shownWithC2 && t->gameObject()->activeSelf();
            if (shownWithC2) {
                live_.c2Animator = a;
                break;
            }
        }
    }

    // The rays see the front wall only; the slide starts in the middle of the screen width.
    live_.hitRaysLayerMask = Layers::GetMask({"Stencil"});
    live_.deviceWidth = static_cast<float>(Input::screenWidth());
    live_.c1AnimationSlideValue = 0.5f;

    // The ray origins. Character 2's markers are collected too: in the two-character mode both
    // people go through the hole, so both must fit (the mode's holes are cut for the pair).
    // They count whenever the mode shows character 2 (CollectRayOrigins, from SetPlayerMode).
    live_.c1RayGenPoints.clear();
    live_.c2RayGenPoints.clear();
    if (transform().childCount() > 0)
        live_.c1RayGenPoints = FindRayCastInChildren(transform().GetChild(0));
    if (transform().childCount() > 1)
        live_.c2RayGenPoints = FindRayCastInChildren(transform().GetChild(1));
    c1Andc2RayGenPoints.reserve(live_.c1RayGenPoints.size() + live_.c2RayGenPoints.size());
    CollectRayOrigins();

    // The ragdoll: every rigid body of the shown objects, driven by the animation for now.
    // Character 2's bodies join as well, for the same reason as its markers: hidden until the
    // mode shows it, it must fall with character 1 when it is.
    live_.ragdollRigidbodies = GetComponentsInChildren<Rigidbody>(false);
    if (transform().childCount() > 1) {
        Transform* c2 = transform().GetChild(1);
        if (!c2->gameObject()->activeInHierarchy())
            for (Rigidbody* rb : c2->gameObject()->GetComponentsInChildren<Rigidbody>(true))
                live_.ragdollRigidbodies.push_back(rb);
    }
    for (Rigidbody* rb : live_.ragdollRigidbodies)
        rb->SetIsKinematic(true);

    // A snapshot of the bones' pose, index-aligned with live_.boneTransforms.
    live_.boneTransforms.clear();
    for (Transform* root : boneRoots)
        if (root) CollectTree(root, live_.boneTransforms);
    live_.bonesPositions.clear();
    live_.bonesRotations.clear();
    for (Transform* t : live_.boneTransforms) {
        live_.bonesPositions.push_back(t->localPosition());
        live_.bonesRotations.push_back(t->localRotation());
    }

    // The row of walls the pass test judges against.
    live_.stencilHandler = SingleInstance<StencilHandler>::Get();

    // Both characters stand at the middle of the move.
    live_.c1Animator->SetFloat(flipTime, live_.c1AnimationSlideValue);
    if (live_.c2Animator) live_.c2Animator->SetFloat(flipTime, live_.c1AnimationSlideValue);

    // The level's move.
    if (!live_.level) live_.level = ILevel::Instance();
    if (ILevel* level = live_.level.Get())
        SetPlayerMode(level->playerMode);
    else
        Log::Error("Player.InitPlayer: no Level in the scene");

    // Standing, driven by the animators.
    SetRagdoll(false);
}

void Player::SetPlayerMode(PlayerMode mode) {
    playerMode = mode;
    doubleActors = PlayerModeUtils::isDoublePlayerMode(mode);
    const std::string state = PlayerModeUtils::getAnimationName(mode);
    if (transform().childCount() > 1)
        transform().GetChild(1)->gameObject()->SetActive(doubleActors);
    if (doubleActors && live_.c2Animator) live_.c2Animator->Play(state);
    if (live_.c1Animator) live_.c1Animator->Play(state);
    CollectRayOrigins();
}

void Player::CollectRayOrigins() {
    c1Andc2RayGenPoints.assign(live_.c1RayGenPoints.begin(), live_.c1RayGenPoints.end());
    if (doubleActors)
        c1Andc2RayGenPoints.insert(c1Andc2RayGenPoints.end(), live_.c2RayGenPoints.begin(),
                                   live_.c2RayGenPoints.end());
}

void Player::SetRagdoll(bool ragdoll) {
    if (ragdoll) {
        // The pose at the moment of the hit, so a revive stands up in it.
        for (size_t i = 0; i < live_.boneTransforms.size() && i < live_.bonesPositions.size();
             ++i) {
            live_.bonesPositions[i] = live_.boneTransforms[i]->localPosition();
            live_.bonesRotations[i] = live_.boneTransforms[i]->localRotation();
        }
        // The animators let go and the bodies fall freely.
        if (live_.c2Animator) live_.c2Animator->SetEnabled(false);
        if (live_.c1Animator) live_.c1Animator->SetEnabled(false);
        for (Rigidbody* rb : live_.ragdollRigidbodies)
            rb->SetIsKinematic(false);
        // One push backwards, away from the wall, on the body above each bone root.
        for (Transform* root : boneRoots) {
            if (!root || root->childCount() == 0) continue;
            if (auto* body = root->GetChild(0)->gameObject()->GetComponent<Rigidbody>())
                body->AddForce(Vec3{0, 0, -1} * failRagdollForce, ForceMode::Force);
        }
        return;
    }
    for (Rigidbody* rb : live_.ragdollRigidbodies)
        rb->SetIsKinematic(true);
    for (size_t i = 0; i < live_.boneTransforms.size() && i < live_.bonesPositions.size(); ++i)
        live_.boneTransforms[i]->SetLocalPositionAndRotation(live_.bonesPositions[i],
                                                             live_.bonesRotations[i]);
    if (live_.c1Animator) live_.c1Animator->SetEnabled(true);
    if (live_.c2Animator) live_.c2Animator->SetEnabled(true);
}

void Player::RevivePlayer() {
    for (Rigidbody* rb : live_.ragdollRigidbodies)
        rb->SetIsKinematic(true);
    live_.stencilHandler = SingleInstance<StencilHandler>::Get();
    for (ParticleSystem* particles : reviveParticles)
        if (particles) particles->Play();
    SetRagdoll(false);
}

void Player::ShowOutfitPiece(Transform* character, const std::vector<std::string>& table,
                             const std::string& chosen) {
    // One piece of each kind: the other choices of the table go.
    for (const std::string& name : table)
        if (name != chosen) SetShown(FindDeep(character, name), false);
    SetShown(FindDeep(character, chosen), true);
}

void Player::SetRandClothes() {
    auto draw = [](const std::vector<std::string>& table) {
        return table.empty()
                   ? std::string()
                   : table[static_cast<size_t>(Random::Range(0, static_cast<int>(table.size())))];
    };
    Transform* c1 = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    Transform* c2 = transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
    p1PantsString = draw(p1PlayerPants);
    p1ShirtsString = draw(p1PlayerShirts);
    p1ShoesString = draw(p1PlayerShoes);
    ShowOutfitPiece(c1, p1PlayerPants, p1PantsString);
    ShowOutfitPiece(c1, p1PlayerShirts, p1ShirtsString);
    ShowOutfitPiece(c1, p1PlayerShoes, p1ShoesString);
    p2PantsString = draw(p2PlayerPants);
    p2ShirtsString = draw(p2PlayerShirts);
    p2ShoesString = draw(p2PlayerShoes);
    ShowOutfitPiece(c2, p2PlayerPants, p2PantsString);
    ShowOutfitPiece(c2, p2PlayerShirts, p2ShirtsString);
    ShowOutfitPiece(c2, p2PlayerShoes, p2ShoesString);
}

void Player::PlayFever() {
    if (!particlesOnFever) return;
    for (ParticleSystem* particles : feverParticles)
        if (particles) particles->Play();
}

void Player::StopFever() {
    if (particlesOnFever)
        for (ParticleSystem* particles : feverParticles)
            if (particles) particles->Stop();
    if (!changeClothesOnFever) return;
    for (GameObject* piece : clothesOnFever)
        if (piece) piece->SetActive(false);
    Transform* c1 = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    Transform* c2 = transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
    SetShown(FindDeep(p1HairParent, p1HairString), true);
    SetShown(FindDeep(c1, p1PantsString), true);
    SetShown(FindDeep(c1, p1ShirtsString), true);
    SetShown(FindDeep(c1, p1ShoesString), true);
    if (p1AccessoriesParent) p1AccessoriesParent->SetActive(true);
    SetShown(FindDeep(c2, p2PantsString), true);
    SetShown(FindDeep(c2, p2ShirtsString), true);
    SetShown(FindDeep(c2, p2ShoesString), true);
    SetShown(FindDeep(p2HairParent, p2HairString), true);
    if (p2AccessoriesParent) p2AccessoriesParent->SetActive(true);
}

void Player::FixedUpdate() {
    if (!isLevelStarted || !live_.stencilHandler) return;
    live_.stencilHandler->SetStatus(CheckCollision());
}

ICollided* Player::CachedObstacleOf(const Collider* collider) {
    // The same few colliders are met step after step; the component lookup is what costs.
    if (!collider) return nullptr;
    const ObjectId id = collider->id();
    const size_t components = collider->gameObject()->components().size();
    for (const ObstacleCacheEntry& e : live_.obstacleCache)
        if (e.collider == id && e.components == components) return e.obstacle;
    ObstacleCacheEntry& slot = live_.obstacleCache[live_.obstacleCacheNext];
    live_.obstacleCacheNext = (live_.obstacleCacheNext + 1) % live_.obstacleCache.size();
    slot = {id, components, ObstacleOf(collider)};
    return slot.obstacle;
}

Collisions Player::CheckCollision() {
    Collisions result;  // four empty slots, on the stack

    if (!live_.level) live_.level = ILevel::Instance();
    ILevel* level = live_.level.Get();
    if (level && level->playingEndLevel && live_.stencilHandler &&
        !live_.stencilHandler->BonusStencils().empty()) {
        ReworkedEndLevelStencil* gate = live_.stencilHandler->BonusStencils().front();
        const float target = gate->GetHoleAnimationPosition();
        const float s =
            live_.c1Animator ? live_.c1Animator->GetFloat(flipTime) : live_.c1AnimationSlideValue;
        const bool inside =
            s >= target - endOfLevelForgiveness && s <= target + endOfLevelForgiveness;
        gate->SetGateStatus(inside);
        result.insideGateWindow = inside;
        return result;
    }

    bool wallContact = false;
    bool hittable = false;
    for (Transform* origin : c1Andc2RayGenPoints) {
        RaycastHit hit;
        if (!Physics::Raycast(origin->position(), Vec3{0, 0, 1}, kRayLength, live_.hitRaysLayerMask,
                              hit))
            continue;
        ICollided* obstacle = CachedObstacleOf(hit.collider);
        if (!obstacle) {
            wallContact = true;
            continue;
        }
        hittable = obstacle->BreakStreak();
        for (ICollided*& slot : result.dropableObjects) {
            if (slot == obstacle) break;
            if (!slot) {
                slot = obstacle;
                break;
            }
        }
    }
    result.hitWall = wallContact;
    result.collidedWithHittable = hittable;
    return result;
}

void Player::Update() {
    ReadFinger();
}

void Player::ReadFinger() {
    const Vec2 pointer = Input::pointerPosition();
    // A press that started on a button belongs to the interface: it never scrubs the pose.
    if (!isLevelStarted || Input::IsPointerClaimed()) {
        // Keep the reference fresh so the first move after the start is measured from here.
        live_.lastPointer = pointer;
        return;
    }
    if (Input::GetPointerDown()) {
        live_.lastPointer = pointer;
        return;
    }
    if (!Input::GetPointer()) return;
    const float dx = pointer.x - live_.lastPointer.x;
    live_.lastPointer = pointer;
    // A zero width (no screen known yet) would turn the slide into NaN for good.
    if (live_.deviceWidth <= 0) return;
    live_.c1AnimationSlideValue =
        Clamp01(live_.c1AnimationSlideValue + dx * slideSmoothness / live_.deviceWidth);
    ApplySlideToAnimators();
}

void Player::ApplySlideToAnimators() {
    if (live_.c1Animator) live_.c1Animator->SetFloat(flipTime, live_.c1AnimationSlideValue);
    if (doubleActors && live_.c2Animator)
        live_.c2Animator->SetFloat(flipTime, live_.c1AnimationSlideValue);
}

}  // namespace pp
