#pragma once
// Points, segments and loops in a plane, by plain arithmetic: the turn of three points, whether
// two segments meet, the convex hull of a point set and whether a point lies inside a loop.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

// Twice the signed area of the triangle o-a-b: positive when a, b turn counter-clockwise about o.
inline float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Segments p1-p2 and q1-q2 meet (touching counts).
bool SegmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2);

// The convex hull of `points`, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// The same into `hull`, sorting `points` in place: for loops that reuse their buffers.
void ConvexHullInto(std::vector<Vec2>& points, std::vector<Vec2>& hull);

// `p` lies inside the closed loop `loop` (either winding; even-odd rule).
bool PointInPolygon(const std::vector<Vec2>& loop, Vec2 p);

// PointInPolygon for many points of one loop: the loop's edges sorted into horizontal bands,
// so a point meets only the edges beside it. The same answer, to the bit, as PointInPolygon.
class LoopIndex {
  public:
    LoopIndex() = default;
    explicit LoopIndex(const std::vector<Vec2>& loop);
    bool Contains(Vec2 p) const;

  private:
    int BandOf(float y) const;
    float low_ = 0, high_ = 0, perBand_ = 0;
    int bands_ = 0;
    std::vector<uint32_t> start_;               // each band's first edge in edges_, and the end
    std::vector<std::pair<Vec2, Vec2>> edges_;  // (loop[i], loop[i - 1]), as PointInPolygon
};

}  // namespace pp
