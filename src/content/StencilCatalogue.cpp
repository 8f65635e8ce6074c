#include "content/StencilCatalogue.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

#include "content/PlayerBuilder.h"
#include "content/WallCutWorker.h"
#include "content/WallObstacles.h"
#include "content/WallPieceCutter.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilManager.h"
#include "gameplay/WallPieces.h"
#include "platform/geometry/PlaneMath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {
namespace {

struct EnvironmentLook {
    Environment environment;
    Color wall;  // contrasts with the character's outfits
    Color trim;  // the coping along the top of the wall
};

constexpr std::array<EnvironmentLook, kEnvironmentCount> kLooks = {{
    {Environment::Home, {0.96f, 0.91f, 0.80f, 1}, {0.62f, 0.42f, 0.26f, 1}},    // cream, wood
    {Environment::Forest, {0.45f, 0.31f, 0.20f, 1}, {0.30f, 0.46f, 0.24f, 1}},  // bark, moss
    {Environment::Beach, {0.98f, 0.72f, 0.58f, 1}, {0.18f, 0.75f, 0.74f, 1}},   // coral, sea
    {Environment::Gym, {0.96f, 0.52f, 0.12f, 1}, {0.14f, 0.18f, 0.38f, 1}},     // orange, navy
    {Environment::Bonus, {0.78f, 0.16f, 0.80f, 1}, {0.15f, 0.95f, 0.95f, 1}},   // magenta, cyan
}};

// Slight shades so consecutive walls of a row read as different slabs.
constexpr std::array<float, kWallsPerMode> kShades = {1.0f, 0.95f, 1.03f, 0.92f, 0.98f};

// A small prop beside the hole: boxes relative to its foot point.
struct PropBox {
    Vec3 min, max;
    Color color;
};
struct Prop {
    const char* name;
    std::vector<PropBox> boxes;
};

Prop PropFor(Environment e) {
    switch (e) {
        case Environment::Home:  // a potted plant
            return {"Plant",
                    {{{-0.09f, 0, -0.09f}, {0.09f, 0.2f, 0.09f}, {0.78f, 0.42f, 0.28f, 1}},
                     {{-0.14f, 0.2f, -0.14f}, {0.14f, 0.5f, 0.14f}, {0.30f, 0.62f, 0.30f, 1}}}};
        case Environment::Forest:  // a mushroom
            return {"Mushroom",
                    {{{-0.04f, 0, -0.04f}, {0.04f, 0.2f, 0.04f}, {0.95f, 0.93f, 0.86f, 1}},
                     {{-0.15f, 0.2f, -0.15f}, {0.15f, 0.3f, 0.15f}, {0.86f, 0.2f, 0.16f, 1}}}};
        case Environment::Beach:  // a shell and a starfish
            return {"Shell",
                    {{{-0.1f, 0, -0.08f}, {0.1f, 0.07f, 0.08f}, {0.98f, 0.78f, 0.80f, 1}},
                     {{0.14f, 0, -0.12f}, {0.18f, 0.03f, 0.12f}, {0.98f, 0.55f, 0.2f, 1}},
                     {{0.04f, 0, -0.02f}, {0.28f, 0.03f, 0.02f}, {0.98f, 0.55f, 0.2f, 1}}}};
        case Environment::Gym:  // a dumbbell
            return {"Dumbbell",
                    {{{-0.2f, 0.08f, -0.02f}, {0.2f, 0.12f, 0.02f}, {0.6f, 0.62f, 0.66f, 1}},
                     {{-0.2f, 0, -0.1f}, {-0.14f, 0.2f, 0.1f}, {0.14f, 0.18f, 0.38f, 1}},
                     {{0.14f, 0, -0.1f}, {0.2f, 0.2f, 0.1f}, {0.14f, 0.18f, 0.38f, 1}}}};
        case Environment::Bonus:  // neon cubes
            return {"NeonCubes",
                    {{{-0.12f, 0, -0.12f}, {0.12f, 0.24f, 0.12f}, {0.15f, 0.95f, 0.95f, 1}},
                     {{-0.07f, 0.24f, -0.07f}, {0.07f, 0.38f, 0.07f}, {0.95f, 0.2f, 0.85f, 1}}}};
    }
    return {"Prop", {}};
}

// Where a prop can stand in front of the wall without covering the hole.
float PropSpot(const WallShape& shape, int variant) {
    const float sign = variant % 2 ? 1.0f : -1.0f;
    for (float x : {1.65f, 1.45f, 1.25f})
        for (float side : {sign, -sign}) {
            bool clear = true;
            for (float dx : {-0.3f, 0.0f, 0.3f})
                for (float y : {0.02f, 0.3f, 0.6f})
                    for (const Outline& h : shape.hole)
                        if (PointInPolygon(h, {side * x + dx, y})) clear = false;
            if (clear) return side * x;
        }
    return sign * 1.65f;
}

std::vector<Handle<Stencil>>& Cache() {
    static std::vector<Handle<Stencil>> cache;
    return cache;
}

// The cached templates when they all still live in `engine`.
bool CachedFor(Engine& engine, std::vector<Stencil*>& out) {
    const auto& cache = Cache();
    if (cache.empty()) return false;
    out.clear();
    for (const Handle<Stencil>& h : cache) {
        Stencil* s = h.Get();
        if (!s || &s->gameObject()->engine() != &engine) return false;
        out.push_back(s);
    }
    return true;
}

MaterialRef Colored(const std::string& name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

}  // namespace

std::string ObstacleGroupName(Environment environment) {
    return "Group_" + EnvironmentName(environment);
}

std::string WallTemplateName(PlayerMode mode, int variant) {
    return "Wall_" + PlayerModeUtils::getAnimationName(mode) + "_" + std::to_string(variant);
}

namespace {

// The poses of each of a move's walls, taken from `generator`'s rig (main thread).
// Each wall also keeps where the body's rays start in its own pose (relative to the player),
// so the obstacles laid in front of its hole can be kept out of or put into their path.
std::vector<WallPoses> CaptureMove(WallHoleGenerator& generator, const SilhouetteRig& rig,
                                   const PoseFunction& pose, PlayerMode mode) {
    std::vector<WallPoses> walls;
    for (float v : kWallSlideValues) {
        WallPoses wall = generator.Capture(mode, v);
        pose(rig, mode, v);
        for (GameObject* c : ShownCharacters(rig, mode))
            for (Transform* m : Player::FindRayCastInChildren(&c->transform()))
                wall.rayPoints.push_back(m->position() - rig.player->transform().position());
        walls.push_back(std::move(wall));
    }
    return walls;
}

// The coping overhangs the panel a little on every side.
WallTrimBox TrimBox(const WallSize& size) {
    const float halfWidth = size.width * 0.5f;
    return {{-halfWidth - 0.05f, size.height, -0.05f},
            {halfWidth + 0.05f, size.height + 0.12f, size.thickness + 0.05f}};
}

// When a move's walls get their smash pieces: off the main thread with the walls, so that a
// wall's first smash only turns them on; on it on a thread of their own (the game's walls) or on
// the first smash (tools'), out of the frame that needs the walls.
enum class Pieces { WithTheWalls, CutAside, OnFirstSmash };

// A move's walls from their poses: plain data, on whichever thread `cutter` belongs to.
std::vector<WallTemplateShape> CutMove(WallCutter& cutter, PlayerMode mode,
                                       const std::vector<WallPoses>& walls, Pieces pieces) {
    std::vector<WallTemplateShape> shapes;
    for (int k = 0; k < kWallsPerMode; ++k) {
        WallTemplateShape t;
        t.mode = mode;
        t.variant = k + 1;
        t.slideValue = kWallSlideValues[k];
        t.shape = cutter.Cut(walls[static_cast<size_t>(k)]);
        t.rayPoints = walls[static_cast<size_t>(k)].rayPoints;
        t.meshes = BuildWallMeshes(t.shape.solid, cutter.size().thickness, kWallBevel);
        t.meshes.render->name = WallTemplateName(t.mode, t.variant);
        if (pieces == Pieces::WithTheWalls)
            t.pieces = ReadyWallPieces(
                CutWallPieces(t.shape.solid, WallSize{}, kWallBevel, TrimBox(WallSize{})));
        shapes.push_back(std::move(t));
    }
    if (pieces == Pieces::CutAside) {
        std::vector<std::vector<Region>> solids;
        for (const WallTemplateShape& t : shapes)
            solids.push_back(t.shape.solid);
        std::vector<std::shared_ptr<WallPieceSource>> aside =
            WallPiecesCutAside(std::move(solids), WallSize{}, kWallBevel, TrimBox(WallSize{}));
        for (size_t k = 0; k < shapes.size(); ++k)
            shapes[k].pieces = std::move(aside[k]);
    }
    return shapes;
}

// Poses each of `modes` on a character of our own, inside a prototype so it never wakes or
// takes part in a scene, and hands each move's poses to `take`.
template <class Take>
void CaptureMoves(Engine& engine, const PoseFunction& pose, HoleSettings settings,
                  const std::vector<PlayerMode>& modes, Take&& take) {
    GameObject* holder = engine.CreatePrototype("WallSilhouetteRig");
    GameObject* player = BuildPlayer(engine, &holder->transform());
    const SilhouetteRig rig = FindSilhouetteRig(player);
    WallHoleGenerator generator(rig, pose, settings);
    for (PlayerMode mode : modes)
        take(mode, CaptureMove(generator, rig, pose, mode));
    engine.DestroyPrototype(holder);
}

std::vector<WallTemplateShape> GenerateShapes(Engine& engine, const PoseFunction& pose,
                                              HoleSettings settings,
                                              const std::vector<PlayerMode>& modes,
                                              Pieces pieces = Pieces::OnFirstSmash) {
    WallCutter cutter(settings);
    std::vector<WallTemplateShape> shapes;
    shapes.reserve(modes.size() * kWallsPerMode);
    CaptureMoves(engine, pose, settings, modes,
                 [&](PlayerMode mode, const std::vector<WallPoses>& walls) {
                     for (WallTemplateShape& t : CutMove(cutter, mode, walls, pieces))
                         shapes.push_back(std::move(t));
                 });
    return shapes;
}

struct Look {
    std::array<MaterialRef, kWallsPerMode> walls;
    MaterialRef trim;
    std::vector<std::pair<MeshRef, MaterialRef>> prop;
    std::string propName;
};

struct WallParts {
    MeshRef trim;
    std::vector<Look> looks;
};

WallParts MakeWallParts() {
    const WallTrimBox trim = TrimBox(WallSize{});
    WallParts parts;
    parts.trim = MakeBoxMesh(trim.min, trim.max);
    for (const EnvironmentLook& l : kLooks) {
        const std::string env = EnvironmentName(l.environment);
        Look look;
        for (int k = 0; k < kWallsPerMode; ++k) {
            const float s = kShades[k];
            look.walls[k] = Colored("Wall_" + env + "_" + std::to_string(k + 1),
                                    {std::min(1.0f, l.wall.r * s), std::min(1.0f, l.wall.g * s),
                                     std::min(1.0f, l.wall.b * s), 1});
            // Walls further down the row are darker and cooler, so the front wall's hole never
            // shows the same colour through it: the next wall stands a gap (about 12 m) back.
            look.walls[k]->SetColor("_DepthShade", kWallDepthShade);
            look.walls[k]->SetFloat("_DepthShadeFrom", kWallDepthShadeFrom);
            look.walls[k]->SetFloat("_DepthShadeTo", kWallDepthShadeTo);
        }
        look.trim = Colored("WallTrim_" + env, l.trim);
        const Prop prop = PropFor(l.environment);
        look.propName = prop.name;
        for (const PropBox& b : prop.boxes)
            look.prop.push_back(
                {MakeBoxMesh(b.min, b.max), Colored(std::string("Prop_") + prop.name, b.color)});
        parts.looks.push_back(std::move(look));
    }
    return parts;
}

// A template without its hole: everything but the collider mesh, the body meshes and the
// props' place, which depend on the cut.
Stencil* BuildWallSkeleton(Engine& engine, PlayerMode mode, int variant, float slideValue,
                           const WallParts& parts) {
    GameObject* root = engine.CreatePrototype(WallTemplateName(mode, variant));
    // The solid part on the root: the rays see the root's layer only.
    root->AddComponent<MeshCollider>();
    root->AddComponent<WallPieces>();
    auto* stencil = root->AddComponent<Stencil>();
    stencil->poses = {mode};
    stencil->slideValue = slideValue;
    for (size_t e = 0; e < kLooks.size(); ++e) {
        const Look& look = parts.looks[e];
        GameObject* group =
            engine.CreateGameObject(ObstacleGroupName(kLooks[e].environment), &root->transform());
        // A live wall shows one environment for good: the four hidden groups (a third of a
        // level's objects) are not copied into it.
        group->SetLeftOutOfClonesWhileHidden(true);
        GameObject* body = engine.CreateGameObject("Body", &group->transform());
        body->AddComponent<MeshRenderer>(nullptr, look.walls[variant - 1]);
        GameObject* coping = engine.CreateGameObject("Trim", &group->transform());
        coping->AddComponent<MeshRenderer>(parts.trim, look.trim);
        GameObject* prop = engine.CreateGameObject(look.propName, &group->transform());
        prop->transform().SetLocalPosition({0, 0, -0.25f});
        for (const auto& [mesh, material] : look.prop) {
            GameObject* piece = engine.CreateGameObject("Piece", &prop->transform());
            piece->AddComponent<MeshRenderer>(mesh, material);
        }
        stencil->obstacleGroups.push_back({&group->transform(), kLooks[e].environment});
    }
    stencil->SetEnvironment(Environment::Home);
    return stencil;
}

// Gives a skeleton its hole.
void FitShape(Stencil& wall, const WallTemplateShape& t) {
    wall.GetComponent<MeshCollider>()->sharedMesh = t.meshes.collider;
    wall.GetComponent<WallPieces>()->source =
        t.pieces ? t.pieces
                 : LazyWallPieces(t.shape.solid, WallSize{}, kWallBevel, TrimBox(WallSize{}));
    const float propX = PropSpot(t.shape, t.variant);
    for (ObstacleGroup& g : wall.obstacleGroups) {
        if (Transform* body = g.parent->Find("Body"))
            body->gameObject()->GetComponent<MeshRenderer>()->SetMesh(t.meshes.render);
        if (Transform* prop = g.parent->Find(PropFor(g.environment).name))
            prop->SetLocalPosition({propX, 0, -0.25f});
        g.furnished = false;
    }
    // The obstacles follow when a group is first shown; the one shown now gets them at once.
    auto shape = std::make_shared<const WallTemplateShape>(t);
    wall.furnish = [shape, propX](const ObstacleGroup& g) {
        PlaceWallObstacles(*g.parent, g.environment, *shape, propX);
    };
    for (ObstacleGroup& g : wall.obstacleGroups)
        if (g.parent->gameObject()->activeSelf()) {
            g.furnished = true;
            wall.furnish(g);
        }
}

// The game's shapes of each move, cut at most once per program run: they depend on the
// character only, so one cut serves every engine. Main thread only.
std::array<std::vector<WallTemplateShape>, kPlayerModeCount>& CutShapes() {
    static std::array<std::vector<WallTemplateShape>, kPlayerModeCount> shapes;
    return shapes;
}

WallCutCounts& Counts() {
    static WallCutCounts counts;
    return counts;
}

WallCutter& MainThreadCutter() {
    static WallCutter here;
    return here;
}

}  // namespace

std::vector<WallTemplateShape> CutMoveWalls(WallCutter& cutter, PlayerMode mode,
                                            const std::vector<WallPoses>& walls) {
    // A move taken back unstarted is cut with the main thread's cutter, in a frame.
    return CutMove(cutter, mode, walls,
                   &cutter == &MainThreadCutter() ? Pieces::CutAside : Pieces::WithTheWalls);
}

namespace {

WallCutWorker& Worker() {
    static WallCutWorker worker(CutMoveWalls);
    return worker;
}

const std::vector<WallTemplateShape>& MoveShapes(Engine& engine, PlayerMode mode) {
    std::vector<WallTemplateShape>& own = CutShapes()[static_cast<size_t>(mode)];
    if (!own.empty()) return own;
    if (auto cut = Worker().Take(mode, MainThreadCutter())) {
        own = std::move(*cut);
        ++Counts().taken;
    } else {
        // Their smash pieces are cut while the start screen waits, not in a smash's frame.
        own = GenerateShapes(engine, PoseWithAnimators, {}, {mode}, Pieces::CutAside);
        ++Counts().cutHere;
    }
    return own;
}

bool Wanted(PlayerMode mode) {
    return CutShapes()[static_cast<size_t>(mode)].empty() && !Worker().Holds(mode);
}

// The moves an engine still has to pose for the worker, one a frame: posing a move takes a
// character built for it and 35 poses, which is kept out of any one frame's way.
struct AheadQueue {
    Engine* engine = nullptr;
    HookToken hook = 0;
    std::deque<PlayerMode> modes;
};

std::vector<std::weak_ptr<AheadQueue>>& AheadQueues() {
    static std::vector<std::weak_ptr<AheadQueue>> queues;
    return queues;
}

void PoseNextAhead(AheadQueue& q) {
    while (!q.modes.empty() && !Wanted(q.modes.front()))
        q.modes.pop_front();
    if (q.modes.empty()) {
        q.engine->RemoveHook(q.hook);
        q.hook = 0;
        return;
    }
    const PlayerMode mode = q.modes.front();
    q.modes.pop_front();
    CaptureMoves(
        *q.engine, PoseWithAnimators, {}, {mode},
        [](PlayerMode m, std::vector<WallPoses> walls) { Worker().Queue(m, std::move(walls)); });
}

}  // namespace

WallCutCounts CutWallCounts() {
    WallCutCounts c = Counts();
    c.onWorker = Worker().cutCount();
    c.cutHere += static_cast<int>(Worker().takenBackCount());
    c.taken -= static_cast<int>(Worker().takenBackCount());
    return c;
}

void ForgetCutWalls() {
    for (auto& shapes : CutShapes())
        shapes.clear();
    Worker().DropFinished();
}

bool IsMoveCut(PlayerMode mode) {
    return !CutShapes()[static_cast<size_t>(mode)].empty();
}

void PrepareMovesAhead(Engine& engine, const std::vector<PlayerMode>& modes) {
    auto& queues = AheadQueues();
    std::erase_if(queues, [](const std::weak_ptr<AheadQueue>& q) { return q.expired(); });
    std::shared_ptr<AheadQueue> queue;
    for (const auto& weak : queues)
        if (auto q = weak.lock(); q && q->engine == &engine && q->hook) queue = q;
    if (!queue) {
        queue = std::make_shared<AheadQueue>();
        queue->engine = &engine;
        // The hook owns the queue: it goes with the engine, or once the queue is empty.
        AheadQueue* raw = queue.get();
        queue->hook = engine.AddHook(FrameStage::EndOfFrame,
                                     [raw, keep = queue](float) { PoseNextAhead(*raw); });
        queues.push_back(queue);
    }
    for (PlayerMode mode : modes)
        if (Wanted(mode) &&
            std::find(queue->modes.begin(), queue->modes.end(), mode) == queue->modes.end())
            queue->modes.push_back(mode);
}

std::vector<WallTemplateShape> GenerateWallShapes(Engine& engine, const PoseFunction& pose,
                                                  HoleSettings settings) {
    std::vector<PlayerMode> modes;
    for (int m = 0; m < kPlayerModeCount; ++m)
        modes.push_back(static_cast<PlayerMode>(m));
    return GenerateShapes(engine, pose, settings, modes);
}

std::vector<WallTemplateShape> GenerateMoveShapes(Engine& engine, const PoseFunction& pose,
                                                  PlayerMode mode, HoleSettings settings) {
    return GenerateShapes(engine, pose, settings, {mode});
}

std::vector<Stencil*> BuildStencilPrototypes(Engine& engine,
                                             const std::vector<WallTemplateShape>& shapes) {
    const WallParts parts = MakeWallParts();
    std::vector<Stencil*> out;
    for (const WallTemplateShape& t : shapes) {
        Stencil* wall = BuildWallSkeleton(engine, t.mode, t.variant, t.slideValue, parts);
        FitShape(*wall, t);
        out.push_back(wall);
    }
    return out;
}

std::vector<Stencil*> BuildStencilCatalogue(Engine& engine) {
    std::vector<Stencil*> out;
    if (CachedFor(engine, out)) return out;
    const WallParts parts = MakeWallParts();
    for (int m = 0; m < kPlayerModeCount; ++m)
        for (int k = 0; k < kWallsPerMode; ++k)
            out.push_back(BuildWallSkeleton(engine, static_cast<PlayerMode>(m), k + 1,
                                            kWallSlideValues[k], parts));
    auto& cache = Cache();
    cache.clear();
    for (Stencil* s : out)
        cache.emplace_back(s);
    return out;
}

bool InHole(const WallShape& shape, Vec2 point) {
    // The cut's index gives the same answers, quicker: obstacles are fitted to a hole by
    // thousands of points.
    if (shape.holeIndex.size() == shape.hole.size()) {
        for (const LoopIndex& h : shape.holeIndex)
            if (h.Contains(point)) return true;
        return false;
    }
    for (const Outline& h : shape.hole)
        if (PointInPolygon(h, point)) return true;
    return false;
}

bool IsWallPrepared(const Stencil& wall) {
    const auto* collider = wall.GetComponent<MeshCollider>();
    return collider && collider->sharedMesh;
}

void PrepareMove(Engine& engine, PlayerMode mode) {
    const std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    for (int k = 0; k < kWallsPerMode; ++k) {
        Stencil* wall = walls[static_cast<size_t>(mode) * kWallsPerMode + k];
        if (wall && !IsWallPrepared(*wall))
            FitShape(*wall, MoveShapes(engine, mode)[static_cast<size_t>(k)]);
    }
}

void PrepareAllWalls(Engine& engine) {
    for (int m = 0; m < kPlayerModeCount; ++m)
        PrepareMove(engine, static_cast<PlayerMode>(m));
}

void AttachStencilCatalogue(Engine& engine, StencilManager& manager) {
    manager.stencils = BuildStencilCatalogue(engine);
    manager.prepareMode = [&engine](PlayerMode mode) { PrepareMove(engine, mode); };
    // What a coming level may play: any move unlocked.
    manager.prepareAhead = [&engine] {
        PrepareMovesAhead(engine, PlayerModeUtils::ModesUnlocked());
    };
}

}  // namespace pp
