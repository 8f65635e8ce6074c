/*
 * Answers plane questions from the signs of Cross and from the parity of edge crossings, in floats
 * with no tolerance. PointInPolygon and LoopIndex share Flips, so both count the same crossings
 * with the same arithmetic. A LoopIndex copies the loop's edges when built, so the loop may change
 * afterwards; Contains then reads a single band.
 */
#include "platform/geometry/PlaneMath.h"

#include <algorithm>

namespace pp {

bool SegmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    const float d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
    const float d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
    // Here each segment's ends lie strictly on either side of the other's line. A zero leaves it
    // to the tests below: (0,0)-(2,0) against (1,0)-(1,3) gives d1 = 3, d2 = -3, d3 = 0 and meets
    // through d3.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A box test is enough, because it counts only for a p already found on the line through a and
    // b.
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
        return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
               p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
    };
    return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
           (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::vector<Vec2> hull;
    ConvexHullInto(points, hull);
    return hull;
}

void ConvexHullInto(std::vector<Vec2>& p, std::vector<Vec2>& hull) {
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(
        std::unique(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }),
        p.end());
    if (p.size() < 3) {
        hull = p;
        return;
    }
    hull.resize(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right: a point where the next one makes no left turn is popped,
    // collinear ones included.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // Upper chain, right to left; t stops it from popping the lower chain. It ends on the first
    // point again, which the last resize drops.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
}

namespace {

// Edge (a, b) flips a point at height y when (a.y > y) != (b.y > y): for y in [min, max).
bool Flips(Vec2 a, Vec2 b, Vec2 p) {
    // The height test comes first, so the division never meets a level edge.
    return (a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
}

}  // namespace

bool PointInPolygon(const std::vector<Vec2>& loop, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        if (Flips(loop[i], loop[j], p)) in = !in;
    return in;
}

LoopIndex::LoopIndex(const std::vector<Vec2>& loop) {
    if (loop.empty()) return;
    low_ = high_ = loop[0].y;
    for (Vec2 p : loop) {
        low_ = std::min(low_, p.y);
        high_ = std::max(high_, p.y);
    }
    bands_ = std::max(1, static_cast<int>(loop.size() / 4));
    // With 40 points over heights 0 to 2 there are 10 bands and perBand_ is 5: y = 0.7 falls in
    // band 3, and y = 2 gives 10, which BandOf clamps to 9.
    perBand_ = high_ > low_ ? static_cast<float>(bands_) / (high_ - low_) : 0;
    std::vector<std::vector<std::pair<Vec2, Vec2>>> byBand(static_cast<size_t>(bands_));
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Vec2 a = loop[i], b = loop[j];
        if (a.y == b.y) continue;  // flips nothing
        const int first = BandOf(std::min(a.y, b.y)), last = BandOf(std::max(a.y, b.y));
        for (int k = first; k <= last; ++k)
            byBand[static_cast<size_t>(k)].push_back({a, b});
    }
    for (const auto& band : byBand) {
        // One entry more than there are bands, so Contains can read start_[k + 1] for the last
        // band too.
        start_.push_back(static_cast<uint32_t>(edges_.size()));
        edges_.insert(edges_.end(), band.begin(), band.end());
    }
    start_.push_back(static_cast<uint32_t>(edges_.size()));
}

// Monotone in y, so an edge filed under the bands of its lowest and highest points is in the
// band of every height between.
int LoopIndex::BandOf(float y) const {
    return std::clamp(static_cast<int>((y - low_) * perBand_), 0, bands_ - 1);
}

bool LoopIndex::Contains(Vec2 p) const {
    // Outside the loop's heights no edge flips it (nor at its top: a.y > y holds for none).
    if (start_.empty() || !(p.y >= low_ && p.y < high_)) return false;
    const int k = BandOf(p.y);
    bool in = false;
    for (uint32_t e = start_[static_cast<size_t>(k)]; e < start_[static_cast<size_t>(k) + 1]; ++e)
        if (Flips(edges_[e].first, edges_[e].second, p)) in = !in;
    return in;
}

}  // namespace pp
