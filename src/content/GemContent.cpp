#include "content/GemContent.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/ChestContent.h"
#include "content/ObstacleModels.h"
#include "content/RewardPickupContent.h"
#include "game/GameManager.h"
#include "gameplay/GemContainer.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/FRGemPathGenerator.h"
#include "obstacles/GemPath.h"
#include "obstacles/GemsManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {
namespace {

// --- the rows ---

// Where each gem of a row sits across the track (x, from the row's slot) and above the floor.
using RowShape = std::array<Vec2, kGemsPerPath>;

RowShape Line(float x, float y) {
    RowShape r;
    r.fill({x, y});
    return r;
}

// Left and right of `x` in turn.
RowShape Zigzag(float x, float halfWidth, float y) {
    RowShape r;
    for (int i = 0; i < kGemsPerPath; ++i)
        r[static_cast<size_t>(i)] = {x + (i % 2 ? halfWidth : -halfWidth), y};
    return r;
}

// Up and down between `low` and `high`, `waves` times along the row.
RowShape Wave(float x, float low, float high, float waves) {
    RowShape r;
    for (int i = 0; i < kGemsPerPath; ++i) {
        const float t = static_cast<float>(i) / (kGemsPerPath - 1);
        const float up = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * waves * t);
        r[static_cast<size_t>(i)] = {x, low + (high - low) * up};
    }
    return r;
}

struct RowDef {
    const char* name;
    RowShape shape;
    PathPos position = PathPos::Center;
    bool spawnFirstGemFar = false;
};

// The two characters of the two-character move stand at x 0 and 0.9.
constexpr PathConfiguration kPairSlots{0.0f, 0.45f, 0.9f};
// Bonus rows keep to the waist, a little either side of the middle.
constexpr PathConfiguration kWaistSlots{-0.15f, 0.0f, 0.15f};

GameObject* BuildRow(Engine& engine, const GameObject& gem, const RowDef& def,
                     PathConfiguration slots = {}) {
    GameObject* row = engine.CreatePrototype(def.name);
    // One kinematic body carries the row's gems: the physics moves one compound a step instead
    // of every gem's trigger on its own.
    auto* body = row->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->useGravity = false;
    auto* path = row->AddComponent<GemPath>();
    path->pathPosition = def.position;
    path->pathConfiguration = slots;
    path->spawnFirstGemFar = def.spawnFirstGemFar;
    path->amount = kGemsPerPath;
    for (int i = 0; i < kGemsPerPath; ++i) {
        const Vec2 at = def.shape[static_cast<size_t>(i)];
        GameObject* g = engine.Instantiate(gem, &row->transform());
        g->transform().SetLocalPosition({at.x, at.y, kGemSpacing * static_cast<float>(i)});
    }
    return row;
}

FRGemPathGenerator::Templates Rows(Engine& engine, const GameObject& gem,
                                   std::initializer_list<RowDef> defs,
                                   PathConfiguration slots = {}) {
    FRGemPathGenerator::Templates out;
    for (const RowDef& def : defs)
        out.push_back(BuildRow(engine, gem, def, slots));
    return out;
}

// The rows of every move that has them. Each gem lies inside what the body covers at every slide
// value between the move's first and last wall (0.1 to 0.9), at least 0.1 m in from its edge, so
// the touch radius reaches the body whatever pose the walls ask for.
struct RowTables {
    FRGemPathGenerator::Templates flip, bigGap, pose, pair, jumpingJacks, cartwheel, breakdance,
        legsUp, bonus;
};

// Built once per engine; the prototypes live as long as it does.
struct RowCache {
    Handle<GameObject> anchor;  // the gem prototype the tables were built with
    RowTables tables;
};

const RowTables& BuildRowTables(Engine& engine) {
    static RowCache cache;
    GameObject* gem = BuildCollectableGem(engine);
    if (cache.anchor.Get() == gem) return cache.tables;
    cache.anchor = gem;
    RowTables& t = cache.tables;
    // Tucked and turning, the flipping body always fills the space around its hips, high up.
    t.flip = Rows(engine, *gem,
                  {{"GemPath_Flip_Line", Line(0, 1.68f)},
                   {"GemPath_Flip_Zigzag", Zigzag(0, 0.18f, 1.68f), PathPos::Center, true},
                   {"GemPath_Flip_Arc", Wave(0, 1.55f, 1.8f, 0.5f)}});
    t.bigGap = Rows(engine, *gem,
                    {{"GemPath_BigGap_Line", Line(0, 1.55f)},
                     {"GemPath_BigGap_Wave", Wave(0, 1.3f, 1.8f, 1), PathPos::Center, true},
                     {"GemPath_BigGap_Zigzag", Zigzag(0, 0.2f, 1.5f)}});
    t.pose = Rows(engine, *gem,
                  {{"GemPath_Pose_Line", Line(-0.1f, 1.1f)},
                   {"GemPath_Pose_Wave", Wave(-0.1f, 0.7f, 1.5f, 1), PathPos::Center, true},
                   {"GemPath_Pose_Zigzag", Zigzag(-0.1f, 0.25f, 1.2f)}});
    t.pair = Rows(engine, *gem,
                  {{"GemPath_Pair_LeftLine", Line(0, 0.75f), PathPos::Left},
                   {"GemPath_Pair_RightLine", Line(0, 0.75f), PathPos::Right, true},
                   {"GemPath_Pair_LeftWave", Wave(0, 0.45f, 1.0f, 1), PathPos::Left},
                   {"GemPath_Pair_RightZigzag", Zigzag(0, 0.15f, 0.8f), PathPos::Right}},
                  kPairSlots);
    t.jumpingJacks =
        Rows(engine, *gem,
             {{"GemPath_JumpingJacks_Line", Line(0, 1.2f)},
              {"GemPath_JumpingJacks_Wave", Wave(0, 0.8f, 1.6f, 1)},
              {"GemPath_JumpingJacks_Zigzag", Zigzag(0, 0.18f, 1.45f), PathPos::Center, true}});
    // Wheeling sideways, the body sweeps the track; only a small spot by the hips stays covered.
    t.cartwheel =
        Rows(engine, *gem,
             {{"GemPath_Cartwheel_Line", Line(-0.08f, 1.1f)},
              {"GemPath_Cartwheel_Wave", Wave(-0.08f, 1.05f, 1.15f, 1), PathPos::Center, true}});
    t.breakdance =
        Rows(engine, *gem,
             {{"GemPath_Breakdance_Line", Line(0, 0.82f)},
              {"GemPath_Breakdance_Zigzag", Zigzag(0, 0.15f, 0.82f)},
              {"GemPath_Breakdance_Arc", Wave(0, 0.68f, 0.95f, 0.5f), PathPos::Center, true}});
    // Arms and a leg held out wide: a broad band at chest height, a column below it.
    t.legsUp = Rows(engine, *gem,
                    {{"GemPath_LegsUp_Line", Line(0, 1.42f)},
                     {"GemPath_LegsUp_WideZigzag", Zigzag(0, 0.55f, 1.42f), PathPos::Center, true},
                     {"GemPath_LegsUp_Wave", Wave(0, 0.85f, 1.45f, 1)}});
    t.bonus = Rows(engine, *gem,
                   {{"GemPath_Bonus_LeftLine", Line(0, 1.15f), PathPos::Left},
                    {"GemPath_Bonus_RightLine", Line(0, 1.15f), PathPos::Right, true},
                    {"GemPath_Bonus_Zigzag", Zigzag(0, 0.15f, 1.15f), PathPos::Center},
                    {"GemPath_Bonus_Wave", Wave(0, 1.1f, 1.22f, 1.5f), PathPos::Left, true}},
                   kWaistSlots);
    return t;
}

}  // namespace

GameObject* BuildCollectableGem(Engine& engine) {
    // The model's prototype itself takes the behaviour: every gem in the game is collectable.
    GameObject* gem = BuildGemPrototype(engine);
    if (!gem->GetComponent<CollectableGem>()) gem->AddComponent<CollectableGem>();
    return gem;
}

void BuildGems(Engine& engine, GameManager& hub) {
    const RowTables& rows = BuildRowTables(engine);
    auto* generator = hub.gameObject()->AddComponent<FRGemPathGenerator>();
    generator->flipPaths = rows.flip;
    generator->bigGapPaths = rows.bigGap;
    generator->posePaths = rows.pose;
    generator->doubleFlipPaths = rows.pair;
    generator->jumpingJacksPaths = rows.jumpingJacks;
    generator->cartwheelPaths = rows.cartwheel;
    generator->breakdancePaths = rows.breakdance;
    generator->legsUpPaths = rows.legsUp;
    generator->bonusPaths = rows.bonus;
    if (hub.managers.gems) hub.managers.gems->gemPathGenerator = generator;

    GameObject* container = engine.CreateGameObject("GemContainer");
    hub.gemContainer = container->AddComponent<GemContainer>();
    const std::shared_ptr<const ChestVariants> chests = LoadChestVariants();
    hub.gemContainer->rewardPickup = BuildRewardPickupTemplate(engine, *chests);
    hub.gemContainer->rewardPickupLevelsApart = chests->pickupLevelsApart;
}

}  // namespace pp
