#pragma once
// Ear clipping of a simple polygon into triangles, as indices into its points.

#include <vector>

#include "platform/math/Math.h"

namespace pp {

class Triangulator {
  public:
    explicit Triangulator(std::vector<Vec2> points) : m_points(std::move(points)) {}

    // Counter-clockwise or clockwise input both work. A polygon that is not simple gives the
    // triangles found before the clipping got stuck.
    std::vector<int> Triangulate() const;

  private:
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P);

    std::vector<Vec2> m_points;
};

}  // namespace pp
