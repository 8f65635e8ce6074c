/*
 * Cuts the solid panel of a wall along a grid, gives each remainder a mesh centred on its own box,
 * and adds the coping as plain boxes. CutWallPieces does all the cutting; the three sources differ
 * only in when it runs: on the first request, before the source is made, or on another thread.
 * Pieces() hands out a reference into storage the source holds, so it must not outlive the source.
 */
#include "content/WallPieceCutter.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>

#include "content/WallMesh.h"
#include "platform/render/Primitives.h"

namespace pp {
namespace {

// Below this a chunk is a sliver the hole left: not worth a body.
constexpr float kSmallestChunkArea = 0.01f;

// Outer loops and holes go into one flat list, so afterwards only the loops themselves tell a hole
// from an outline.
std::vector<Outline> LoopsOf(const std::vector<Region>& regions) {
    std::vector<Outline> loops;
    for (const Region& r : regions) {
        loops.push_back(r.outer);
        loops.insert(loops.end(), r.holes.begin(), r.holes.end());
    }
    return loops;
}

float Area(const std::vector<Region>& regions) {
    float area = 0;
    for (const Region& r : regions) {
        area += std::abs(SignedArea(r.outer));
        for (const Outline& h : r.holes)
            area -= std::abs(SignedArea(h));
    }
    return area;
}

// Moves the mesh so that `centre` is its origin.
void Centre(Mesh& mesh, Vec3 centre) {
    for (Vec3& v : mesh.vertices)
        v = v - centre;
    // The bounds still describe the old position until they are recalculated from the moved
    // vertices.
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

class LazyPieces : public WallPieceSource {
  public:
    LazyPieces(std::vector<Region> solid, WallSize size, float bevel, WallTrimBox trim,
               WallPieceGrid grid)
        : solid_(std::move(solid)), size_(size), bevel_(bevel), trim_(trim), grid_(grid) {}

    const std::vector<WallPiece>& Pieces() override {
        if (!cut_) {
            pieces_ = CutWallPieces(solid_, size_, bevel_, trim_, grid_);
            // Without this flag a second call would cut again from the outline cleared below and
            // lose the panel's chunks.
            cut_ = true;
            solid_.clear();
        }
        return pieces_;
    }
    bool cut() const override { return cut_; }

  private:
    std::vector<Region> solid_;
    WallSize size_;
    float bevel_;
    WallTrimBox trim_;
    WallPieceGrid grid_;
    bool cut_ = false;
    std::vector<WallPiece> pieces_;
};

class ReadyPieces : public WallPieceSource {
  public:
    explicit ReadyPieces(std::vector<WallPiece> pieces) : pieces_(std::move(pieces)) {}
    const std::vector<WallPiece>& Pieces() override { return pieces_; }
    bool cut() const override { return true; }

  private:
    std::vector<WallPiece> pieces_;
};

using PieceSets = std::vector<std::vector<WallPiece>>;

class PiecesCutAside : public WallPieceSource {
  public:
    PiecesCutAside(std::shared_future<PieceSets> sets, size_t index)
        : sets_(std::move(sets)), index_(index) {}
    // get() blocks until the whole batch is cut, not just this wall, and rethrows what the cutting
    // threw. The shared state keeps the sets alive for every source of the batch.
    const std::vector<WallPiece>& Pieces() override { return sets_.get()[index_]; }
    bool cut() const override {
        // A zero wait only polls, so asking never blocks the caller.
        return sets_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

  private:
    std::shared_future<PieceSets> sets_;
    size_t index_;
};

}  // namespace

std::vector<WallPiece> CutWallPieces(const std::vector<Region>& solid, const WallSize& size,
                                     float bevel, const WallTrimBox& trim, WallPieceGrid grid) {
    std::vector<WallPiece> pieces;
    // At least one column and row, so the divisions below never meet a zero.
    const int columns = std::max(1, grid.columns), rows = std::max(1, grid.rows);
    const std::vector<Outline> loops = LoopsOf(solid);
    const float left = -size.width * 0.5f;
    const float cellWidth = size.width / static_cast<float>(columns);
    const float cellHeight = size.height / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // The panel is centred on x and stands on y 0: a width of 4 in 4 columns puts column 1
            // from -1 to 0.
            const float x0 = left + cellWidth * static_cast<float>(column), x1 = x0 + cellWidth;
            const float y0 = cellHeight * static_cast<float>(row), y1 = y0 + cellHeight;
            const std::vector<Region> chunk =
                Intersect(loops, {Outline{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}});
            if (Area(chunk) < kSmallestChunkArea) continue;
            WallPiece piece;
            piece.mesh = BuildWallMeshes(chunk, size.thickness, bevel).render;
            piece.mesh->name = "WallPiece";
            // The box of what the hole left of the cell.
            Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            // The box starts inside out, so the first point sets both corners.
            Vec2 hi{-lo.x, -lo.y};
            for (const Region& r : chunk)
                for (Vec2 p : r.outer) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
            piece.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, size.thickness * 0.5f};
            piece.size = {hi.x - lo.x, hi.y - lo.y, size.thickness};
            piece.from = "Body";
            // The mesh is in wall coordinates up to here; the shift makes it local to
            // piece.center, which must be set first.
            Centre(*piece.mesh, piece.center);
            pieces.push_back(std::move(piece));
        }
    const float trimWidth = (trim.max.x - trim.min.x) / static_cast<float>(columns);
    for (int column = 0; column < columns; ++column) {
        const Vec3 lo{trim.min.x + trimWidth * static_cast<float>(column), trim.min.y, trim.min.z};
        const Vec3 hi{lo.x + trimWidth, trim.max.y, trim.max.z};
        WallPiece piece;
        piece.center = (lo + hi) * 0.5f;
        piece.size = hi - lo;
        // Built around its own centre already, so it needs no Centre call.
        piece.mesh = MakeBoxMesh(lo - piece.center, hi - piece.center);
        piece.from = "Trim";
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::shared_ptr<WallPieceSource> LazyWallPieces(std::vector<Region> solid, WallSize size,
                                                float bevel, WallTrimBox trim, WallPieceGrid grid) {
    return std::make_shared<LazyPieces>(std::move(solid), size, bevel, trim, grid);
}

std::shared_ptr<WallPieceSource> ReadyWallPieces(std::vector<WallPiece> pieces) {
    return std::make_shared<ReadyPieces>(std::move(pieces));
}

std::vector<std::shared_ptr<WallPieceSource>> WallPiecesCutAside(
    std::vector<std::vector<Region>> solids, WallSize size, float bevel, WallTrimBox trim,
    WallPieceGrid grid) {
    // Read before the lambda takes the outlines over, which leaves `solids` without them.
    const size_t count = solids.size();
    // The async policy matters: a deferred task would never report ready to cut(). Dropping the
    // last future of such a task waits for its thread to end.
    std::shared_future<PieceSets> sets =
        std::async(std::launch::async, [solids = std::move(solids), size, bevel, trim, grid] {
            PieceSets out;
            for (const std::vector<Region>& solid : solids)
                out.push_back(CutWallPieces(solid, size, bevel, trim, grid));
            return out;
        }).share();
    std::vector<std::shared_ptr<WallPieceSource>> sources;
    for (size_t i = 0; i < count; ++i)
        sources.push_back(std::make_shared<PiecesCutAside>(sets, i));
    return sources;
}

}  // namespace pp
