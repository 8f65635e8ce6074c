/*
 * Builds the gift box prototype and keeps its rewards up to date. The root carries the trigger,
 * the animator and the reward, while the visible pieces hang under a child that the looping clip
 * moves, so the trigger stays still as the box floats. The object is built through the cache, but
 * the rewards are written on every call.
 */
#include "content/RewardPickupContent.h"

#include <memory>

#include "content/PrototypeCache.h"
#include "platform/anim/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "rewards/ChestDatas.h"
#include "rewards/CollectableReward.h"

namespace pp {
namespace {

constexpr float kHalf = 0.22f;         // half the box's side, metres
constexpr float kTouchRadius = 0.65f;  // the body meets it from anywhere across the waist
constexpr const char* kModel = "Model";

// A bob and a slow turn of the model, the pickup itself staying where it was placed.
std::shared_ptr<const TimedClip> FloatClip() {
    auto clip = std::make_shared<TimedClip>();
    // Equal to the last key time of both tracks. The position ends where it began and 360 degrees
    // is the same facing as 0, so the loop restarts without a jump.
    clip->length = 2;
    clip->loop = true;
    clip->tracks.push_back(
        {kModel, TrackProperty::Position, {0, 1, 2}, {{0, 0, 0}, {0, 0.1f, 0}, {0, 0, 0}}});
    clip->tracks.push_back(
        {kModel, TrackProperty::Rotation, {0, 1, 2}, {{0, 0, 0}, {0, 180, 0}, {0, 360, 0}}});
    return clip;
}

MaterialRef Bright(const char* name, Color color) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(color);
    return material;
}

GameObject* Build(Engine& engine) {
    GameObject* root = engine.CreatePrototype("RewardPickup");
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kTouchRadius;
    // The clip's tracks address this child by the same constant; a different name here would leave
    // them without their target.
    GameObject* model = engine.CreateGameObject(kModel, &root->transform());
    const MaterialRef box = Bright("PickupBox", {1.3f, 0.42f, 0.75f, 1});
    const MaterialRef ribbon = Bright("PickupRibbon", {1.35f, 1.1f, 0.35f, 1});
    auto piece = [&](const char* name, Vec3 lo, Vec3 hi, const MaterialRef& material) {
        GameObject* go = engine.CreateGameObject(name, &model->transform());
        go->AddComponent<MeshRenderer>(MakeBoxMesh(lo, hi), material)->castShadows = false;
    };
    piece("Box", {-kHalf, -kHalf, -kHalf}, {kHalf, kHalf, kHalf}, box);
    // The ribbons reach 0.23, one centimetre beyond the box's 0.22, so their faces do not coincide
    // with the box's and flicker.
    const float r = 0.05f, out = kHalf + 0.01f;
    piece("RibbonAcross", {-out, -out, -r}, {out, out, r}, ribbon);
    piece("RibbonAlong", {-r, -out, -out}, {r, out, out}, ribbon);
    // Sits on the box's top face, from 0.22 up to 0.32.
    piece("Bow", {-0.1f, kHalf, -0.06f}, {0.1f, kHalf + 0.1f, 0.06f}, ribbon);
    auto* animator = root->AddComponent<Animator>();
    animator->AddTimedState("Float", FloatClip());
    animator->Play("Float");
    auto* reward = root->AddComponent<CollectableReward>();
    reward->randomReward = true;
    return root;
}

}  // namespace

GameObject* BuildRewardPickupTemplate(Engine& engine, const ChestVariants& variants) {
    static Handle<GameObject> cache;
    GameObject* pickup = CachedPrototype(cache, engine, Build);
    auto* reward = pickup->GetComponent<CollectableReward>();
    // Set outside Build so that a later call with other variants still takes effect on the cached
    // prototype. An empty pool leaves the single reward null.
    reward->rewardPool = variants.pickupRewards;
    reward->reward = variants.pickupRewards.empty() ? nullptr : variants.pickupRewards.front();
    return pickup;
}

}  // namespace pp
