/*
 * Cuts outlines into triangles in two separate ways. TriangulateRegion splices each hole into the
 * outer ring by a bridge walked once in each direction, then clips ears off the single ring that
 * results; TriangulatePolygon is the same without holes. TrapezoidTriangles instead sweeps upward
 * through the outline's distinct heights, pairs the edges it crosses and emits a trapezoid when a
 * pair ends. The first way returns indices into points, the second the points themselves.
 */
#include "platform/geometry/Triangulate.h"

#include <algorithm>
#include <utility>

#include "platform/geometry/PlaneMath.h"

namespace pp {
namespace {

// A doubly linked ring held in arrays. Nodes and points are numbered apart, because a bridge puts
// the same point on the ring twice, each place with its own neighbours. Links stay -1 until the
// caller sets them.
struct Ring {
    std::vector<int> point, prev, next;  // a node per place on the ring
    int Add(int p) {
        point.push_back(p);
        prev.push_back(-1);
        next.push_back(-1);
        return static_cast<int>(point.size()) - 1;
    }
};

// Links points [first, first + count) into a closed ring; returns its first node.
int Link(Ring& ring, int first, int count) {
    const int start = static_cast<int>(ring.point.size());
    for (int i = 0; i < count; ++i)
        ring.Add(first + i);
    for (int i = 0; i < count; ++i) {
        ring.next[start + i] = start + (i + 1) % count;
        // Adding count before the modulo keeps the index from going negative: with 4 points, node
        // 0 gets 3 as its previous one.
        ring.prev[start + i] = start + (i + count - 1) % count;
    }
    return start;
}

}  // namespace

std::vector<uint32_t> TriangulateRegion(const Region& region, std::vector<Vec2>& points) {
    points.clear();
    std::vector<uint32_t> tris;
    Outline outer = region.outer;
    if (outer.size() < 3) return tris;
    // isEar takes a left turn for a convex corner, so the outer loop must run counter-clockwise
    // and the holes clockwise; the inside is then on the left all along the merged ring.
    if (SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
    points = outer;
    Ring ring;
    const int outerStart = Link(ring, 0, static_cast<int>(outer.size()));

    struct HoleRef {
        int first, count;
    };
    std::vector<HoleRef> holes;
    for (Outline h : region.holes) {
        if (h.size() < 3) continue;
        if (SignedArea(h) > 0) std::reverse(h.begin(), h.end());
        holes.push_back({static_cast<int>(points.size()), static_cast<int>(h.size())});
        points.insert(points.end(), h.begin(), h.end());
    }
    // This pointer holds only while `points` does not grow, so all the holes must have been
    // appended by now.
    const Vec2* P = points.data();
    // Rightmost holes first: their bridges are the shortest to the outer loop.
    std::vector<int> order(holes.size());
    std::vector<int> rightmost(holes.size());
    for (size_t k = 0; k < holes.size(); ++k) {
        order[k] = static_cast<int>(k);
        int best = holes[k].first;
        for (int i = holes[k].first; i < holes[k].first + holes[k].count; ++i)
            if (P[i].x > P[best].x) best = i;
        rightmost[k] = best;
    }
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return P[rightmost[a]].x > P[rightmost[b]].x; });
    std::vector<bool> merged(holes.size(), false);
    int anyNode = outerStart;
    for (int k : order) {
        const int holeStart = Link(ring, holes[k].first, holes[k].count);
        int h = holeStart;
        // Bridges work on nodes while rightmost holds points, so the node is looked up; the hole
        // was linked just now and has one node for each point.
        while (ring.point[h] != rightmost[k])
            h = ring.next[h];
        const Vec2 H = P[ring.point[h]];
        // Candidates on the merged ring, nearest first; the first one in plain sight.
        std::vector<std::pair<float, int>> candidates;
        // The walk covers the outer loop, the holes merged so far and their bridge copies, so a
        // hole may be bridged to another hole.
        int n = anyNode;
        do {
            const Vec2 d = P[ring.point[n]] - H;
            candidates.push_back({d.x * d.x + d.y * d.y, n});
            n = ring.next[n];
        } while (n != anyNode);
        std::sort(candidates.begin(), candidates.end());
        auto visible = [&](int c) {
            const Vec2 C = P[ring.point[c]];
            auto blocks = [&](int a, int b) {
                const Vec2 A = P[a], B = P[b];
                // Edges that end at H or C touch the bridge by nature. Comparing positions rather
                // than indices also lets through the copies made by earlier bridges.
                if (A == H || B == H || A == C || B == C) return false;
                return SegmentsMeet(H, C, A, B);
            };
            int e = anyNode;
            do {
                if (blocks(ring.point[e], ring.point[ring.next[e]])) return false;
                e = ring.next[e];
            } while (e != anyNode);
            // Holes not yet on the ring are tested from their point ranges. Hole k is among them,
            // since it is marked merged only after its bridge is in place, so a bridge cannot cut
            // through its own hole.
            for (size_t j = 0; j < holes.size(); ++j) {
                if (merged[j]) continue;
                for (int i = 0; i < holes[j].count; ++i)
                    if (blocks(holes[j].first + i, holes[j].first + (i + 1) % holes[j].count))
                        return false;
            }
            return true;
        };
        int target = -1;
        for (const auto& cand : candidates)
            if (visible(cand.second)) {
                target = cand.second;
                break;
            }
        if (target < 0) target = candidates.front().second;  // no clear sight: nearest
        // target -> h -> ... around the hole ... -> h' -> target' -> on.
        const int hPrev = ring.prev[h], tNext = ring.next[target];
        // The way back needs its own nodes for the two bridge ends. An outer loop of 4 points and
        // a hole of 4 make a ring of 8 + 2 = 10 nodes, which clips into 8 triangles.
        const int h2 = ring.Add(ring.point[h]), t2 = ring.Add(ring.point[target]);
        ring.next[target] = h;
        ring.prev[h] = target;
        ring.next[hPrev] = h2;
        ring.prev[h2] = hPrev;
        ring.next[h2] = t2;
        ring.prev[t2] = h2;
        ring.next[t2] = tNext;
        ring.prev[tNext] = t2;
        merged[k] = true;
    }

    // Ear clipping over the merged ring.
    int count = 0;
    {
        int n = anyNode;
        do {
            ++count;
            n = ring.next[n];
        } while (n != anyNode);
    }
    // Only the neighbours are relinked; the node's entries stay in the arrays, so node numbers
    // remain valid.
    auto remove = [&](int n) {
        ring.next[ring.prev[n]] = ring.next[n];
        ring.prev[ring.next[n]] = ring.prev[n];
    };
    auto isEar = [&](int b) {
        const int a = ring.prev[b], c = ring.next[b];
        const Vec2 A = P[ring.point[a]], B = P[ring.point[b]], C = P[ring.point[c]];
        // A reflex or straight corner is no ear.
        if (Cross(A, B, C) <= 0) return false;
        const float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
        const float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
        // Visits the ring's other nodes. The box test is a cheap refusal ahead of the three turns.
        for (int p = ring.next[c]; p != a; p = ring.next[p]) {
            const Vec2 Q = P[ring.point[p]];
            if (Q.x < minX || Q.x > maxX || Q.y < minY || Q.y > maxY) continue;
            // Bridge copies share a corner's position and would otherwise block ears along the
            // bridge.
            if (Q == A || Q == B || Q == C) continue;
            // Only a reflex point can lie in an ear.
            const Vec2 Qp = P[ring.point[ring.prev[p]]], Qn = P[ring.point[ring.next[p]]];
            if (Cross(Qp, Q, Qn) > 0) continue;
            // A point on the triangle's border counts as inside and refuses the ear.
            if (Cross(A, B, Q) >= 0 && Cross(B, C, Q) >= 0 && Cross(C, A, Q) >= 0) return false;
        }
        return true;
    };
    // `misses` counts the corners refused since the last cut. Once it exceeds count, a whole turn
    // has found no ear, and the current corner is removed regardless, with a triangle only if it
    // does not turn clockwise. So the ring always shrinks and the loop ends.
    int cur = anyNode, misses = 0;
    while (count > 3) {
        const int a = ring.prev[cur], c = ring.next[cur];
        if (isEar(cur) || misses > count) {
            // With no ear left (rounding on a bad outline) the least bad one is taken.
            if (misses <= count ||
                Cross(P[ring.point[a]], P[ring.point[cur]], P[ring.point[c]]) >= 0) {
                tris.push_back(static_cast<uint32_t>(ring.point[a]));
                tris.push_back(static_cast<uint32_t>(ring.point[cur]));
                tris.push_back(static_cast<uint32_t>(ring.point[c]));
            }
            remove(cur);
            --count;
            // Steps back to the corner before, whose angle the cut has just changed.
            cur = a;
            misses = 0;
            continue;
        }
        cur = c;
        ++misses;
    }
    const int a = ring.prev[cur], c = ring.next[cur];
    // The last three nodes give a triangle only if they have area, so a flat remainder adds
    // nothing.
    if (Cross(P[ring.point[a]], P[ring.point[cur]], P[ring.point[c]]) > 0) {
        tris.push_back(static_cast<uint32_t>(ring.point[a]));
        tris.push_back(static_cast<uint32_t>(ring.point[cur]));
        tris.push_back(static_cast<uint32_t>(ring.point[c]));
    }
    return tris;
}

std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> points;
    std::vector<uint32_t> tris = TriangulateRegion({polygon, {}}, points);
    // The region runs its outer loop counter-clockwise: a clockwise polygon was read backwards.
    if (!tris.empty() && SignedArea(polygon) < 0) {
        const uint32_t last = static_cast<uint32_t>(polygon.size()) - 1;
        for (uint32_t& i : tris)
            i = last - i;
    }
    return tris;
}

namespace {

// Trapezoids between each two edges that face each other across the inside (even-odd along
// horizontal lines), from where both are there to where one of them ends. Trapezoids meet along
// horizontal lines only, where the outline's points lie exactly on both.
struct SlabEdge {
    Vec2 low, high;  // low.y < high.y
    // The ends are returned as stored, not computed, so trapezoids that meet at an outline point
    // get the very same x. Between them, (0,0)-(4,2) at y = 0.5 gives 4 * 0.25 = 1. Heights must
    // differ, or the division fails.
    float XAt(float y) const {
        if (y == low.y) return low.x;
        if (y == high.y) return high.x;
        return low.x + (high.x - low.x) * ((y - low.y) / (high.y - low.y));
    }
};

std::vector<Vec2> TrapezoidTriangles(const std::vector<const Outline*>& loops) {
    std::vector<SlabEdge> edges;
    std::vector<float> cuts;
    for (const Outline* loop : loops)
        for (size_t i = 0; i < loop->size(); ++i) {
            const Vec2 p = (*loop)[i], q = (*loop)[(i + 1) % loop->size()];
            cuts.push_back(p.y);
            if (p.y == q.y) continue;  // lies along a cut: bounds no trapezoid
            edges.push_back(p.y < q.y ? SlabEdge{p, q} : SlabEdge{q, p});
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The sweep takes edges with a single advancing index, which needs them ordered by lower end.
    // Spans point into this vector, so it must not change from here on.
    std::sort(edges.begin(), edges.end(), [](const SlabEdge& a, const SlabEdge& b) {
        return a.low.y < b.low.y || (a.low.y == b.low.y && a.low.x < b.low.x);
    });
    struct Span {
        const SlabEdge *left, *right;
        float bottom;
    };
    std::vector<Vec2> tris;
    // Splits a trapezoid along a-c and skips a half with no width. For the outline (0,0), (4,0),
    // (0,2), the top corners c and d are both (0,2), so only a-b-c is emitted.
    auto close = [&](const Span& s, float top) {
        const Vec2 a{s.left->XAt(s.bottom), s.bottom}, b{s.right->XAt(s.bottom), s.bottom};
        const Vec2 c{s.right->XAt(top), top}, d{s.left->XAt(top), top};
        if (a.x < b.x) tris.insert(tris.end(), {a, b, c});
        if (d.x < c.x) tris.insert(tris.end(), {a, c, d});
    };
    std::vector<const SlabEdge*> active;
    std::vector<std::pair<float, const SlabEdge*>> crossing;
    std::vector<Span> open, still;
    size_t next = 0;
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        const float lo = cuts[c], hi = cuts[c + 1];
        // Edges ending at lo leave before those starting there join. No edge starts or ends
        // between two neighbouring cuts, so each active edge spans the whole strip.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const SlabEdge* e) { return e->high.y <= lo; }),
                     active.end());
        while (next < edges.size() && edges[next].low.y <= lo)
            active.push_back(&edges[next++]);
        crossing.clear();
        // Edges are compared at mid-height, because at a cut two of them may meet in one point and
        // their order would be a tie.
        for (const SlabEdge* e : active)
            crossing.push_back({e->XAt((lo + hi) * 0.5f), e});
        std::sort(crossing.begin(), crossing.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Spans bounded by the same two edges as below go on; the others end here.
        still.clear();
        // Even-odd: the inside lies between the first and second crossing, the third and fourth,
        // and so on.
        for (size_t k = 0; k + 1 < crossing.size(); k += 2) {
            const SlabEdge* l = crossing[k].second;
            const SlabEdge* r = crossing[k + 1].second;
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Span& s) { return s.left == l && s.right == r; });
            // A continued span is copied with its old bottom, so it grows across cuts made by
            // points elsewhere. The copy must come before left is nulled, which marks the old
            // entry as not to be closed.
            still.push_back(same != open.end() ? *same : Span{l, r, lo});
            if (same != open.end()) same->left = nullptr;
        }
        for (const Span& s : open)
            if (s.left) close(s, lo);
        open.swap(still);
    }
    for (const Span& s : open)
        close(s, cuts.back());
    return tris;
}

}  // namespace

// The loops are held by pointer and only read during the call. Winding needs no fixing, as each
// edge is turned to run upward.
std::vector<Vec2> TriangulateInTrapezoids(const Region& region) {
    std::vector<const Outline*> loops{&region.outer};
    for (const Outline& h : region.holes)
        if (h.size() >= 3) loops.push_back(&h);
    return TrapezoidTriangles(loops);
}

}  // namespace pp
