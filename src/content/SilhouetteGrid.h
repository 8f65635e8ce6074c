#pragma once
// An occupancy grid over the wall plane (x across the track, y up): what a pose covers when it
// is seen along the rays' direction. Filled by triangles and discs; traced into outlines.

#include <cstdint>
#include <vector>

#include "platform/geometry/Polygons.h"
#include "platform/math/Math.h"

namespace pp {

class SilhouetteGrid {
  public:
    // Cells of `cell` metres covering [min, max]; a border row of empty cells is added around.
    SilhouetteGrid(Vec2 min, Vec2 max, float cell);

    void Clear();
    // Fills the cells whose centre lies inside the triangle (either winding).
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c);
    // Fills the cells whose centre lies inside the convex polygon (either winding), row by row
    // as FillTriangle does: a convex part's outline in one go instead of triangle by triangle.
    void FillConvex(const std::vector<Vec2>& polygon);
    void FillDisc(Vec2 center, float radius);

    bool Filled(int ix, int iy) const { return cells_[Index(ix, iy)] != 0; }
    bool FilledAt(Vec2 p) const;
    bool Empty() const { return hiX_ < loX_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float cell() const { return cell_; }
    Vec2 CellCenter(int ix, int iy) const {
        return {origin_.x + (ix + 0.5f) * cell_, origin_.y + (iy + 0.5f) * cell_};
    }

    // The boundaries between filled and empty cells as closed loops along cell edges, filled
    // side on the left: outer loops counter-clockwise, enclosed gaps clockwise.
    std::vector<Outline> Trace() const;

  private:
    size_t Index(int ix, int iy) const { return static_cast<size_t>(iy) * width_ + ix; }
    Vec2 ToGrid(Vec2 p) const {
        return {(p.x - origin_.x) / cell_ - 0.5f, (p.y - origin_.y) / cell_ - 0.5f};
    }
    // Fills each row's span inside the convex polygon `p` (grid coordinates).
    void FillRows(const Vec2* p, size_t n);
    void Touch(int x0, int y0, int x1, int y1);

    Vec2 origin_;
    float cell_;
    int width_, height_;
    std::vector<uint8_t> cells_;
    int loX_, loY_, hiX_, hiY_;  // bounds of the filled cells
    std::vector<Vec2> scratch_;
    std::vector<float> rowMin_, rowMax_;  // a polygon's span on each row, while filling it
};

}  // namespace pp
