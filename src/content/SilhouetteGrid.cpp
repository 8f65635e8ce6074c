/*
 * Stamps triangles, convex polygons and discs into a fixed grid of cells and walks the borders of
 * what is filled into closed outlines. Triangles and polygons go through ToGrid into FillRows,
 * while discs test cell centres themselves. Each fill widens the loX_..hiY_ box through Touch, and
 * Clear and Trace visit only that box, so a cell written outside it would be neither wiped nor
 * traced. No fill writes the outermost cells, which lets Trace read a filled cell's neighbours
 * without range checks.
 */
#include "content/SilhouetteGrid.h"

#include <algorithm>
#include <cmath>

namespace pp {

// The origin sits one cell below `min`, so cell 1 starts at `min` and cell 0 is border. A span of
// 1 m in 0.25 m cells gives ceil(4) + 2 = 6 cells. The sizes must stay declared before the vectors
// built from them, as members initialise in declaration order.
SilhouetteGrid::SilhouetteGrid(Vec2 min, Vec2 max, float cell)
    : origin_{min.x - cell, min.y - cell},
      cell_(cell),
      width_(static_cast<int>(std::ceil((max.x - min.x) / cell)) + 2),
      height_(static_cast<int>(std::ceil((max.y - min.y) / cell)) + 2),
      cells_(static_cast<size_t>(width_) * height_, 0),
      rowMin_(static_cast<size_t>(height_)),
      rowMax_(static_cast<size_t>(height_)) {
    loX_ = loY_ = 0;
    hiX_ = hiY_ = -1;
}

void SilhouetteGrid::Clear() {
    if (!Empty())
        for (int y = loY_; y <= hiY_; ++y)
            std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(Index(loX_, y)),
                        hiX_ - loX_ + 1, uint8_t{0});
    loX_ = loY_ = 0;
    hiX_ = hiY_ = -1;
}

void SilhouetteGrid::Touch(int x0, int y0, int x1, int y1) {
    // The empty box's 0 and -1 are placeholders; merging with them would stretch the box to cell
    // 0.
    if (Empty()) {
        loX_ = x0, loY_ = y0, hiX_ = x1, hiY_ = y1;
        return;
    }
    loX_ = std::min(loX_, x0), loY_ = std::min(loY_, y0);
    hiX_ = std::max(hiX_, x1), hiY_ = std::max(hiY_, y1);
}

bool SilhouetteGrid::FilledAt(Vec2 p) const {
    // Floor, not a plain cast: -0.5 would truncate to cell 0, though the point lies outside the
    // grid.
    const int ix = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
    const int iy = static_cast<int>(std::floor((p.y - origin_.y) / cell_));
    if (ix < 0 || iy < 0 || ix >= width_ || iy >= height_) return false;
    return Filled(ix, iy);
}

void SilhouetteGrid::FillTriangle(Vec2 a, Vec2 b, Vec2 c) {
    // Cell-centre coordinates: centre of cell i sits at i.
    const Vec2 p[3] = {ToGrid(a), ToGrid(b), ToGrid(c)};
    const float area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::fabs(area) < 1e-6f) return;  // seen edge-on
    FillRows(p, 3);
}

void SilhouetteGrid::FillConvex(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return;
    scratch_.resize(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i)
        scratch_[i] = ToGrid(polygon[i]);
    FillRows(scratch_.data(), scratch_.size());
}

void SilhouetteGrid::FillRows(const Vec2* p, size_t n) {
    float lowY = p[0].y, highY = p[0].y;
    for (size_t i = 1; i < n; ++i) {
        lowY = std::min(lowY, p[i].y);
        highY = std::max(highY, p[i].y);
    }
    // Inside the border: the outermost cells stay empty so every traced loop closes.
    const int y0 = std::max(1, static_cast<int>(std::ceil(lowY)));
    const int y1 = std::min(height_ - 2, static_cast<int>(std::floor(highY)));
    if (y0 > y1) return;
    // Each row's span inside the polygon, from the edges that cross it: edge by edge, each
    // over the rows it spans.
    std::fill(rowMin_.begin() + y0, rowMin_.begin() + y1 + 1, 1e30f);
    std::fill(rowMax_.begin() + y0, rowMax_.begin() + y1 + 1, -1e30f);
    for (size_t e = 0; e < n; ++e) {
        const Vec2 u = p[e], v = p[(e + 1) % n];
        const int first = std::max(y0, static_cast<int>(std::ceil(std::min(u.y, v.y))));
        const int last = std::min(y1, static_cast<int>(std::floor(std::max(u.y, v.y))));
        for (int y = first; y <= last; ++y) {
            // A horizontal edge lying exactly on the row gives both its ends, and would divide by
            // zero below.
            if (u.y == v.y) {
                rowMin_[y] = std::min({rowMin_[y], u.x, v.x});
                rowMax_[y] = std::max({rowMax_[y], u.x, v.x});
                continue;
            }
            const float fy = static_cast<float>(y);
            // From (2, 1) to (6, 5), row 3 is crossed at x = 2 + 4 * 2 / 4 = 4.
            const float x = u.x + (v.x - u.x) * (fy - u.y) / (v.y - u.y);
            rowMin_[y] = std::min(rowMin_[y], x);
            rowMax_[y] = std::max(rowMax_[y], x);
        }
    }
    // Starts reversed, so a sliver passing between centres leaves hi below lo and the box as it
    // was.
    int lo = width_, hi = -1;
    for (int y = y0; y <= y1; ++y) {
        const int x0 = std::max(1, static_cast<int>(std::ceil(rowMin_[y])));
        const int x1 = std::min(width_ - 2, static_cast<int>(std::floor(rowMax_[y])));
        if (x0 > x1) continue;
        std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)), x1 - x0 + 1,
                    uint8_t{1});
        lo = std::min(lo, x0);
        hi = std::max(hi, x1);
    }
    if (hi >= lo) Touch(lo, y0, hi, y1);
}

void SilhouetteGrid::FillDisc(Vec2 center, float radius) {
    const float cx = (center.x - origin_.x) / cell_ - 0.5f;
    const float cy = (center.y - origin_.y) / cell_ - 0.5f;
    const float r = radius / cell_;
    const int x0 = std::max(1, static_cast<int>(std::floor(cx - r)));
    const int x1 = std::min(width_ - 2, static_cast<int>(std::ceil(cx + r)));
    const int y0 = std::max(1, static_cast<int>(std::floor(cy - r)));
    const int y1 = std::min(height_ - 2, static_cast<int>(std::ceil(cy + r)));
    if (x0 > x1 || y0 > y1) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r) cells_[Index(x, y)] = 1;
        }
    Touch(x0, y0, x1, y1);
}

std::vector<Outline> SilhouetteGrid::Trace() const {
    std::vector<Outline> loops;
    if (Empty()) return loops;
    // Corner lattice of the filled bounds plus one cell around.
    const int cx0 = loX_ - 1, cy0 = loY_ - 1;
    const int cw = hiX_ - loX_ + 3, ch = hiY_ - loY_ + 3;  // corners across and up
    auto corner = [&](int x, int y) { return (y - cy0) * cw + (x - cx0); };
    // At most two boundary edges leave a corner (where two cells touch diagonally).
    std::vector<int> out(static_cast<size_t>(cw) * ch * 2, -1);
    auto addEdge = [&](int from, int to) {
        int* slot = &out[static_cast<size_t>(from) * 2];
        (slot[0] < 0 ? slot[0] : slot[1]) = to;
    };
    for (int y = loY_; y <= hiY_; ++y)
        for (int x = loX_; x <= hiX_; ++x) {
            if (!Filled(x, y)) continue;
            // Filled cell (x, y) spans corners (x, y) .. (x + 1, y + 1); edges run with the cell
            // on their left.
            if (!Filled(x, y - 1)) addEdge(corner(x, y), corner(x + 1, y));
            if (!Filled(x + 1, y)) addEdge(corner(x + 1, y), corner(x + 1, y + 1));
            if (!Filled(x, y + 1)) addEdge(corner(x + 1, y + 1), corner(x, y + 1));
            if (!Filled(x - 1, y)) addEdge(corner(x, y + 1), corner(x, y));
        }
    auto point = [&](int c) {
        const int x = c % cw + cx0, y = c / cw + cy0;
        return Vec2{origin_.x + x * cell_, origin_.y + y * cell_};
    };
    // Unit step between neighbouring corners, in corners.
    auto step = [&](int from, int to) {
        const int d = to - from;
        return d == 1 ? 0 : d == cw ? 1 : d == -1 ? 2 : 3;  // +x, +y, -x, -y
    };
    for (int start = 0; start < cw * ch; ++start) {
        // Each corner has as many edges in as out, so a walk can end only where it started. Edges
        // are used up as they are walked, and a corner with a second edge left starts another
        // loop.
        while (out[static_cast<size_t>(start) * 2] >= 0) {
            Outline loop;
            int from = start, lastStep = -1, firstStep = -1;
            do {
                int* slot = &out[static_cast<size_t>(from) * 2];
                int pick = 0;
                if (slot[1] >= 0 && lastStep >= 0) {
                    // Cells touching at a corner: take the left turn, so each loop keeps to
                    // the cells it started around.
                    pick = step(from, slot[1]) == (lastStep + 1) % 4 ? 1 : 0;
                }
                const int to = slot[pick];
                // Moves the remaining edge into slot 0, the one the outer loop tests for work
                // left.
                if (pick == 0) slot[0] = slot[1];
                slot[1] = -1;
                const int s = step(from, to);
                // Only a change of direction makes a point, so a straight run of cells becomes one
                // long side.
                if (s != lastStep) loop.push_back(point(from));
                if (firstStep < 0) firstStep = s;
                lastStep = s;
                from = to;
            } while (from != start);
            // The start corner is no corner when the loop arrives in its first direction.
            if (lastStep == firstStep && !loop.empty()) loop.erase(loop.begin());
            if (loop.size() >= 3) loops.push_back(std::move(loop));
        }
    }
    return loops;
}

}  // namespace pp
