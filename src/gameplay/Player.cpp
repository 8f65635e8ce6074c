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

// Where a reference of the original points, in terms the copy can resolve in its own tree.
LocalTransformRef RefForCopy(const Transform* originalRoot, Transform* target,
                             const LocalTransformRef* originalPending, bool originalHasPending) {
    if (originalHasPending && originalPending && originalPending->path) return *originalPending;
    LocalTransformRef ref;
    ref.target = target;
    return originalRoot ? LocalTransformRef::CopyFrom(ref, *originalRoot) : ref;
}

Transform* TransformOf(GameObject* go) {
    return go ? &go->transform() : nullptr;
}
GameObject* ObjectOf(Transform* t) {
    return t ? t->gameObject() : nullptr;
}

constexpr float kRayLength = 10;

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

Player::Player(const Player& o)
    : Cloneable(o),
      slideSmoothness(o.slideSmoothness),
      boneRoots(o.boneRoots),
      failRagdollForce(o.failRagdollForce),
      endOfLevelForgiveness(o.endOfLevelForgiveness),
      reviveParticles(o.reviveParticles),
      particlesOnFever(o.particlesOnFever),
      feverParticles(o.feverParticles),
      changeClothesOnFever(o.changeClothesOnFever),
      clothesOnFever(o.clothesOnFever),
      p1PlayerPants(o.p1PlayerPants),
      p1PlayerShirts(o.p1PlayerShirts),
      p1PlayerShoes(o.p1PlayerShoes),
      p1HairParent(o.p1HairParent),
      p1AccessoriesParent(o.p1AccessoriesParent),
      p1HairString(o.p1HairString),
      p1PantsString(o.p1PantsString),
      p1ShirtsString(o.p1ShirtsString),
      p1ShoesString(o.p1ShoesString),
      p2HairParent(o.p2HairParent),
      p2AccessoriesParent(o.p2AccessoriesParent),
      p2PlayerPants(o.p2PlayerPants),
      p2PlayerShirts(o.p2PlayerShirts),
      p2PlayerShoes(o.p2PlayerShoes),
      p2HairString(o.p2HairString),
      p2PantsString(o.p2PantsString),
      p2ShirtsString(o.p2ShirtsString),
      p2ShoesString(o.p2ShoesString),
      flipTime(o.flipTime),
      playerMode(o.playerMode) {
    // Everything InitPlayer finds (animators, ray origins, bones) is found again by the copy.
    // References under the player are re-pointed at the copy's own children in Awake.
    const Transform* root = o.gameObject() ? &o.transform() : nullptr;
    const bool pend = o.pendingRefs_;
    for (size_t i = 0; i < boneRoots.size(); ++i)
        pendingBoneRoots_.push_back(
            RefForCopy(root, boneRoots[i],
                       i < o.pendingBoneRoots_.size() ? &o.pendingBoneRoots_[i] : nullptr, pend));
    for (size_t i = 0; i < clothesOnFever.size(); ++i)
        pendingClothes_.push_back(
            RefForCopy(root, TransformOf(clothesOnFever[i]),
                       i < o.pendingClothes_.size() ? &o.pendingClothes_[i] : nullptr, pend));
    pendingP1Hair_ = RefForCopy(root, p1HairParent, &o.pendingP1Hair_, pend);
    pendingP2Hair_ = RefForCopy(root, p2HairParent, &o.pendingP2Hair_, pend);
    pendingP1Accessories_ =
        RefForCopy(root, TransformOf(p1AccessoriesParent), &o.pendingP1Accessories_, pend);
    pendingP2Accessories_ =
        RefForCopy(root, TransformOf(p2AccessoriesParent), &o.pendingP2Accessories_, pend);
    pendingRefs_ = true;
}

void Player::ResolveCopiedReferences() {
    if (!pendingRefs_) return;
    const Transform& root = transform();
    auto resolve = [&](LocalTransformRef& ref) {
        ref.Resolve(root);
        return ref.target;
    };
    for (size_t i = 0; i < pendingBoneRoots_.size() && i < boneRoots.size(); ++i)
        boneRoots[i] = resolve(pendingBoneRoots_[i]);
    for (size_t i = 0; i < pendingClothes_.size() && i < clothesOnFever.size(); ++i)
        clothesOnFever[i] = ObjectOf(resolve(pendingClothes_[i]));
    p1HairParent = resolve(pendingP1Hair_);
    p2HairParent = resolve(pendingP2Hair_);
    p1AccessoriesParent = ObjectOf(resolve(pendingP1Accessories_));
    p2AccessoriesParent = ObjectOf(resolve(pendingP2Accessories_));
    pendingBoneRoots_.clear();
    pendingClothes_.clear();
    pendingRefs_ = false;
}

void Player::Awake() {
    ResolveCopiedReferences();
    IGameManager* gm = Hub();
    if (!subscribed_) {
        if (ILevelManager* lm = gm ? gm->LevelManager() : nullptr) {
            lm->OnIsLevelStartedChange.Add(
                this, [this](bool started) { OnIsLevelStartedChange(started); });
            subscribed_ = true;
        }
    }
    if (!feverSubscribed_) {
        if (class FeverManager* fever = gm ? gm->FeverManager() : nullptr) {
            fever->OnFeverStart.Add(this, [this] { PlayFever(); });
            fever->OnFeverStop.Add(this, [this] { StopFever(); });
            feverSubscribed_ = true;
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
    ResolveCopiedReferences();

    // 1. Animators of the shown objects: character 1's first, then character 2's.
    std::vector<Animator*> animators = GetComponentsInChildren<Animator>(false);
    if (animators.empty()) {
        Log::Error("Player.InitPlayer: no shown Animator under '{}'", gameObject()->name());
        return;
    }
    _c1Animator = animators[0];
    _c2Animator = animators.size() > 1 ? animators[1] : nullptr;
    if (!_c2Animator && transform().childCount() > 1) {
        // Character 2 waits hidden until a two-character mode shows it; take the animator it
        // will show with, so that mode drives both characters.
        Transform* c2 = transform().GetChild(1);
        for (Animator* a : c2->gameObject()->GetComponentsInChildren<Animator>(true)) {
            bool shownWithC2 = true;
            for (Transform* t = &a->transform(); t && t != c2; t = t->parent())
                shownWithC2 = shownWithC2 && t->gameObject()->activeSelf();
            if (shownWithC2) {
                _c2Animator = a;
                break;
            }
        }
    }

    // 2.
    _hitRaysLayerMask = Layers::GetMask({"Stencil"});
    _deviceWidth = static_cast<float>(Input::screenWidth());
    _c1AnimationSlideValue = 0.5f;

    // 3. Ray origins. Character 2's markers are collected too: in the two-character mode both
    // people go through the hole, so both must fit (the mode's holes are cut for the pair).
    // They count whenever the mode shows character 2 (CollectRayOrigins, from SetPlayerMode).
    _c1RayGenPoints.clear();
    _c2RayGenPoints.clear();
    if (transform().childCount() > 0)
        _c1RayGenPoints = FindRayCastInChildren(transform().GetChild(0));
    if (transform().childCount() > 1)
        _c2RayGenPoints = FindRayCastInChildren(transform().GetChild(1));
    c1Andc2RayGenPoints.reserve(_c1RayGenPoints.size() + _c2RayGenPoints.size());
    CollectRayOrigins();

    // 4. The ragdoll: every rigid body of the shown objects, driven by the animation for now.
    // Character 2's bodies join as well, for the same reason as its markers: hidden until the
    // mode shows it, it must fall with character 1 when it is.
    _ragdollRigidbodies = GetComponentsInChildren<Rigidbody>(false);
    if (transform().childCount() > 1) {
        Transform* c2 = transform().GetChild(1);
        if (!c2->gameObject()->activeInHierarchy())
            for (Rigidbody* rb : c2->gameObject()->GetComponentsInChildren<Rigidbody>(true))
                _ragdollRigidbodies.push_back(rb);
    }
    for (Rigidbody* rb : _ragdollRigidbodies)
        rb->SetIsKinematic(true);

    // 5. Bone snapshot, index-aligned with _boneTransforms.
    _boneTransforms.clear();
    for (Transform* root : boneRoots)
        if (root) CollectTree(root, _boneTransforms);
    _bonesPositions.clear();
    _bonesRotations.clear();
    for (Transform* t : _boneTransforms) {
        _bonesPositions.push_back(t->localPosition());
        _bonesRotations.push_back(t->localRotation());
    }

    // 6.
    _stencilHandler = SingleInstance<StencilHandler>::Get();

    // 7.
    _c1Animator->SetFloat(flipTime, _c1AnimationSlideValue);
    if (_c2Animator) _c2Animator->SetFloat(flipTime, _c1AnimationSlideValue);

    // 8.
    if (!m_Level) m_Level = ILevel::Instance();
    if (ILevel* level = m_Level.Get())
        SetPlayerMode(level->playerMode);
    else
        Log::Error("Player.InitPlayer: no Level in the scene");

    // 9.
    SetRagdoll(false);
}

void Player::SetPlayerMode(PlayerMode mode) {
    playerMode = mode;
    doubleActors = PlayerModeUtils::isDoublePlayerMode(mode);
    const std::string state = PlayerModeUtils::getAnimationName(mode);
    if (transform().childCount() > 1)
        transform().GetChild(1)->gameObject()->SetActive(doubleActors);
    if (doubleActors && _c2Animator) _c2Animator->Play(state);
    if (_c1Animator) _c1Animator->Play(state);
    CollectRayOrigins();
}

void Player::CollectRayOrigins() {
    c1Andc2RayGenPoints.assign(_c1RayGenPoints.begin(), _c1RayGenPoints.end());
    if (doubleActors)
        c1Andc2RayGenPoints.insert(c1Andc2RayGenPoints.end(), _c2RayGenPoints.begin(),
                                   _c2RayGenPoints.end());
}

void Player::SetRagdoll(bool ragdoll) {
    if (ragdoll) {
        // 1. The pose at the moment of the hit, so a revive stands up in it.
        for (size_t i = 0; i < _boneTransforms.size() && i < _bonesPositions.size(); ++i) {
            _bonesPositions[i] = _boneTransforms[i]->localPosition();
            _bonesRotations[i] = _boneTransforms[i]->localRotation();
        }
        // 2.
        if (_c2Animator) _c2Animator->SetEnabled(false);
        if (_c1Animator) _c1Animator->SetEnabled(false);
        // 3.
        for (Rigidbody* rb : _ragdollRigidbodies)
            rb->SetIsKinematic(false);
        // 4. One push backwards, away from the wall, on the body above each bone root.
        for (Transform* root : boneRoots) {
            if (!root || root->childCount() == 0) continue;
            if (auto* body = root->GetChild(0)->gameObject()->GetComponent<Rigidbody>())
                body->AddForce(Vec3{0, 0, -1} * failRagdollForce, ForceMode::Force);
        }
        return;
    }
    for (Rigidbody* rb : _ragdollRigidbodies)
        rb->SetIsKinematic(true);
    for (size_t i = 0; i < _boneTransforms.size() && i < _bonesPositions.size(); ++i)
        _boneTransforms[i]->SetLocalPositionAndRotation(_bonesPositions[i], _bonesRotations[i]);
    if (_c1Animator) _c1Animator->SetEnabled(true);
    if (_c2Animator) _c2Animator->SetEnabled(true);
}

void Player::RevivePlayer() {
    for (Rigidbody* rb : _ragdollRigidbodies)
        rb->SetIsKinematic(true);
    _stencilHandler = SingleInstance<StencilHandler>::Get();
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
    if (!isLevelStarted || !_stencilHandler) return;
    _stencilHandler->SetStatus(CheckCollision());
}

ICollided* Player::CachedObstacleOf(const Collider* collider) {
    // The same few colliders are met step after step; the component lookup is what costs.
    if (!collider) return nullptr;
    const ObjectId id = collider->id();
    const size_t components = collider->gameObject()->components().size();
    for (const ObstacleCacheEntry& e : _obstacleCache)
        if (e.collider == id && e.components == components) return e.obstacle;
    ObstacleCacheEntry& slot = _obstacleCache[_obstacleCacheNext];
    _obstacleCacheNext = (_obstacleCacheNext + 1) % _obstacleCache.size();
    slot = {id, components, ObstacleOf(collider)};
    return slot.obstacle;
}

Collisions Player::CheckCollision() {
    Collisions result;  // four empty slots, on the stack

    if (!m_Level) m_Level = ILevel::Instance();
    ILevel* level = m_Level.Get();
    if (level && level->playingEndLevel && _stencilHandler &&
        !_stencilHandler->BonusStencils().empty()) {
        ReworkedEndLevelStencil* gate = _stencilHandler->BonusStencils().front();
        const float target = gate->GetHoleAnimationPosition();
        const float s = _c1Animator ? _c1Animator->GetFloat(flipTime) : _c1AnimationSlideValue;
        const bool inside =
            s >= target - endOfLevelForgiveness && s <= target + endOfLevelForgiveness;
        gate->SetGateStatus(inside);
        result.collided = inside;
        return result;
    }

    bool wallContact = false;
    bool hittable = false;
    for (Transform* origin : c1Andc2RayGenPoints) {
        RaycastHit hit;
        if (!Physics::Raycast(origin->position(), Vec3{0, 0, 1}, kRayLength, _hitRaysLayerMask,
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
    result.collided = wallContact;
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
        _lastPointer = pointer;
        return;
    }
    if (Input::GetPointerDown()) {
        _lastPointer = pointer;
        return;
    }
    if (!Input::GetPointer()) return;
    const float dx = pointer.x - _lastPointer.x;
    _lastPointer = pointer;
    // A zero width (no screen known yet) would turn the slide into NaN for good.
    if (_deviceWidth <= 0) return;
    _c1AnimationSlideValue = Clamp01(_c1AnimationSlideValue + dx * slideSmoothness / _deviceWidth);
    ApplySlideToAnimators();
}

void Player::ApplySlideToAnimators() {
    if (_c1Animator) _c1Animator->SetFloat(flipTime, _c1AnimationSlideValue);
    if (doubleActors && _c2Animator) _c2Animator->SetFloat(flipTime, _c1AnimationSlideValue);
}

}  // namespace pp
