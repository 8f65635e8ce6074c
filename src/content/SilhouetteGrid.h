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
    void Touch(int x0, int y0, int x1, int y1);

    Vec2 origin_;
    float cell_;
    int width_, height_;
    std::vector<uint8_t> cells_;
    int loX_, loY_, hiX_, hiY_;  // bounds of the filled cells
};

}  // namespace pp
