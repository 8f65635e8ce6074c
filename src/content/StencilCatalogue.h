#pragma once
// The catalogue of wall templates: for every move, walls whose hole is cut from the character's
// own silhouette at slide values spread over the move, each carrying one decoration group per
// environment. Every template exists from the start; a move's holes are cut the first time its
// walls are asked for (once per program run), so the game starts without cutting all of them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "content/WallCutter.h"
#include "content/WallHoleGenerator.h"
#include "content/WallMesh.h"
#include "core/PlayerMode.h"
#include "gameplay/WallPieces.h"

namespace pp {

class Engine;
class Stencil;
class StencilManager;

constexpr int kWallsPerMode = 5;
// The slide value each variant of a move asks for.
constexpr std::array<float, kWallsPerMode> kWallSlideValues = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
// Depth of the chamfer around the face's edges.
constexpr float kWallBevel = 0.008f;
// A wall's colour is multiplied more and more by this shade (darker, a little cool) between these
// view depths (metres): unchanged where the front wall is judged, most of the way a gap behind.
constexpr Color kWallDepthShade{0.66f, 0.68f, 0.8f, 1};
constexpr float kWallDepthShadeFrom = 9.0f;
constexpr float kWallDepthShadeTo = 30.0f;

// Group child names, "Group_Home" ...
std::string ObstacleGroupName(Environment environment);
// "Wall_Flip_1" ... : the animation state name of the mode and the variant number from 1.
std::string WallTemplateName(PlayerMode mode, int variant);

struct WallTemplateShape {
    PlayerMode mode = PlayerMode::Simple_flip;
    int variant = 1;
    float slideValue = 0.5f;
    WallShape shape;
    WallMeshes meshes;
    // The pass-test rays' origins of the body posed at slideValue, from the body's root: where
    // they cross the wall (x across, y up), and how far forward they start (z).
    std::vector<Vec3> rayPoints;
    // The pieces a smash breaks it into, when they were cut with it off the main thread; empty
    // where they are left to the first smash.
    std::shared_ptr<WallPieceSource> pieces;
};

// Every template's shape in catalogue order (mode by mode, kWallsPerMode each), cut from a
// character built in `engine` for the purpose and posed by `pose`.
std::vector<WallTemplateShape> GenerateWallShapes(Engine& engine, const PoseFunction& pose,
                                                  HoleSettings settings = {});

// The templates of one move, as GenerateWallShapes cuts them.
std::vector<WallTemplateShape> GenerateMoveShapes(Engine& engine, const PoseFunction& pose,
                                                  PlayerMode mode, HoleSettings settings = {});

// Wall prototypes in `engine` made from `shapes`, in their order.
std::vector<Stencil*> BuildStencilPrototypes(Engine& engine,
                                             const std::vector<WallTemplateShape>& shapes);

// The game's catalogue in `engine`: every template with its name, pose, slide value and
// groups, but no hole yet (no collider mesh, no body mesh) until its move is prepared. The same
// engine gets the same templates back.
std::vector<Stencil*> BuildStencilCatalogue(Engine& engine);

// Cuts the holes of `mode`'s templates in `engine` (posed by the character's animators) on the
// first call of the program run and fits them to the templates still without one.
void PrepareMove(Engine& engine, PlayerMode mode);
// PrepareMove for every move: for tools and tests that walk the whole catalogue.
void PrepareAllWalls(Engine& engine);
// Whether the point (x across the wall, y up from the floor) lies in the hole.
bool InHole(const WallShape& shape, Vec2 point);

// Whether the template has its hole (a collider mesh on its root).
bool IsWallPrepared(const Stencil& wall);

// Cuts the walls of those of `modes` not cut yet on a thread of its own, from poses taken in
// `engine` one move a frame, so a level of one of them finds its walls ready. The walls are
// the same, to the bit, as PrepareMove's own cut; PrepareMove of a move on its way waits for it
// (or cuts it itself if the thread has not started it).
void PrepareMovesAhead(Engine& engine, const std::vector<PlayerMode>& modes);

// The cut the catalogue's worker runs on a move's poses: walls, meshes and smash pieces, the
// pieces cut aside when `cutter` is the main thread's.
std::vector<WallTemplateShape> CutMoveWalls(WallCutter& cutter, PlayerMode mode,
                                            const std::vector<WallPoses>& walls);

// Where the moves' walls were cut so far in this program run: on the main thread (first asked
// for before the worker had them, or taken back from it unstarted), on the worker thread, and
// of those the ones taken into use.
struct WallCutCounts {
    int cutHere = 0;
    size_t onWorker = 0;
    int taken = 0;
};
WallCutCounts CutWallCounts();
// Whether the walls of `mode` are cut (in this program run).
bool IsMoveCut(PlayerMode mode);
// Forgets every move's cut walls (templates keep what they were given): the next engine's
// catalogue cuts them again. For tests of the first cut.
void ForgetCutWalls();

// Gives `manager` the catalogue of `engine`, the hook that prepares a move before its walls
// are handed out and the one that prepares the moves a coming level may play.
void AttachStencilCatalogue(Engine& engine, StencilManager& manager);

}  // namespace pp
