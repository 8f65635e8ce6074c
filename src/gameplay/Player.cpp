#include "gameplay/Player.h"

#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "gameplay/StencilHandler.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"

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

GameManager* Player::Hub() {
    if (!m_GameManager) m_GameManager = SingleInstance<GameManager>::Get();
    return m_GameManager.Get();
}

void Player::Awake() {
    ResolveCopiedReferences();
    if (subscribed_) return;
    GameManager* gm = Hub();
    if (class LevelManager* lm = gm ? gm->LevelManager() : nullptr) {
        lm->OnIsLevelStartedChange.Add(this,
                                       [this](bool started) { OnIsLevelStartedChange(started); });
        subscribed_ = true;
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

    // 3. Ray origins.
    c1Andc2RayGenPoints.clear();
    if (transform().childCount() > 0)
        c1Andc2RayGenPoints = FindRayCastInChildren(transform().GetChild(0));
    if (doubleActors && transform().childCount() > 1) {
        std::vector<Transform*> c2Points = FindRayCastInChildren(transform().GetChild(1));
        c1Andc2RayGenPoints.insert(c1Andc2RayGenPoints.end(), c2Points.begin(), c2Points.end());
    }

    // 4. The ragdoll's rigid bodies join with physics.

    // 5. Bone snapshot, index-aligned with _boneTransforms.
    _boneTransforms.clear();
    for (Transform* root : boneRoots) {
        if (!root) continue;
        std::vector<Transform*> stack{root};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            _boneTransforms.push_back(t);
            const auto& children = t->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
    }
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
    if (!m_Level) m_Level = Level::Instance();
    if (Level* level = m_Level.Get())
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
}

void Player::SetRagdoll(bool ragdoll) {
    if (ragdoll) {
        // The pose at the moment of the hit, so a revive stands up in it.
        for (size_t i = 0; i < _boneTransforms.size(); ++i) {
            _bonesPositions[i] = _boneTransforms[i]->localPosition();
            _bonesRotations[i] = _boneTransforms[i]->localRotation();
        }
        if (_c2Animator) _c2Animator->SetEnabled(false);
        if (_c1Animator) _c1Animator->SetEnabled(false);
        // Falling (dynamic bodies and the push backwards) comes with the physics rig.
        return;
    }
    for (size_t i = 0; i < _boneTransforms.size() && i < _bonesPositions.size(); ++i)
        _boneTransforms[i]->SetLocalPositionAndRotation(_bonesPositions[i], _bonesRotations[i]);
    if (_c1Animator) _c1Animator->SetEnabled(true);
    if (_c2Animator) _c2Animator->SetEnabled(true);
}

void Player::Update() {
    ReadFinger();
}

void Player::ReadFinger() {
    const Vec2 pointer = Input::pointerPosition();
    if (!isLevelStarted) {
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
