#pragma once
// The loose pieces of a wall shape: its solid panel cut on a grid of chunks around the hole,
// each chunk a bevelled slab of its own, and the coping along the top in as many lengths as the
// grid has columns. Cut beside the wall's own cut where that runs off the main thread, or else
// the first time a wall of that shape is smashed.

#include <memory>
#include <vector>

#include "content/WallHoleGenerator.h"
#include "gameplay/WallPieces.h"
#include "platform/geometry/Polygons.h"

namespace pp {

struct WallPieceGrid {
    int columns = 4;
    int rows = 3;
};

// The coping's box over the whole width: wider and deeper than the panel.
struct WallTrimBox {
    Vec3 min{}, max{};
};

// The pieces of a panel whose solid part is `solid`, with the coping `trim`: chunks take the
// look of the group's "Body", coping lengths that of its "Trim". Chunks the hole leaves empty
// are left out.
std::vector<WallPiece> CutWallPieces(const std::vector<Region>& solid, const WallSize& size,
                                     float bevel, const WallTrimBox& trim, WallPieceGrid grid = {});

// A recipe for WallPieces that cuts once, on the first call of Pieces().
std::shared_ptr<WallPieceSource> LazyWallPieces(std::vector<Region> solid, WallSize size,
                                                float bevel, WallTrimBox trim,
                                                WallPieceGrid grid = {});

// A recipe for WallPieces holding pieces cut already: a smash only turns them on.
std::shared_ptr<WallPieceSource> ReadyWallPieces(std::vector<WallPiece> pieces);

// Recipes for the pieces of each of `solids`, all cut at once on a thread of their own while
// the caller goes on; one asked for before that thread is done waits for it.
std::vector<std::shared_ptr<WallPieceSource>> WallPiecesCutAside(
    std::vector<std::vector<Region>> solids, WallSize size, float bevel, WallTrimBox trim,
    WallPieceGrid grid = {});

}  // namespace pp
