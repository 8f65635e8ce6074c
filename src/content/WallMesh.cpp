#include "content/WallMesh.h"

#include <algorithm>
#include <cmath>

namespace pp {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Segments p1-p2 and q1-q2 meet (touching counts).
bool SegmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    const float d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
    const float d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
        return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
               p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
    };
    return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
           (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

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
        while (ring.point[h] != rightmost[k])
            h = ring.next[h];
        const Vec2 H = P[ring.point[h]];
        // Candidates on the merged ring, nearest first; the first one in plain sight.
        std::vector<std::pair<float, int>> candidates;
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
                if (A == H || B == H || A == C || B == C) return false;
                return SegmentsMeet(H, C, A, B);
            };
            int e = anyNode;
            do {
                if (blocks(ring.point[e], ring.point[ring.next[e]])) return false;
                e = ring.next[e];
            } while (e != anyNode);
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
    auto remove = [&](int n) {
        ring.next[ring.prev[n]] = ring.next[n];
        ring.prev[ring.next[n]] = ring.prev[n];
    };
    auto isEar = [&](int b) {
        const int a = ring.prev[b], c = ring.next[b];
        const Vec2 A = P[ring.point[a]], B = P[ring.point[b]], C = P[ring.point[c]];
        if (Cross(A, B, C) <= 0) return false;
        const float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
        const float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
        for (int p = ring.next[c]; p != a; p = ring.next[p]) {
            const Vec2 Q = P[ring.point[p]];
            if (Q.x < minX || Q.x > maxX || Q.y < minY || Q.y > maxY) continue;
            if (Q == A || Q == B || Q == C) continue;
            // Only a reflex point can lie in an ear.
            const Vec2 Qp = P[ring.point[ring.prev[p]]], Qn = P[ring.point[ring.next[p]]];
            if (Cross(Qp, Q, Qn) > 0) continue;
            if (Cross(A, B, Q) >= 0 && Cross(B, C, Q) >= 0 && Cross(C, A, Q) >= 0) return false;
        }
        return true;
    };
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
            cur = a;
            misses = 0;
            continue;
        }
        cur = c;
        ++misses;
    }
    const int a = ring.prev[cur], c = ring.next[cur];
    if (Cross(P[ring.point[a]], P[ring.point[cur]], P[ring.point[c]]) > 0) {
        tris.push_back(static_cast<uint32_t>(ring.point[a]));
        tris.push_back(static_cast<uint32_t>(ring.point[cur]));
        tris.push_back(static_cast<uint32_t>(ring.point[c]));
    }
    return tris;
}

namespace {

struct Loop {
    int first, count;
};

// The loops of a triangulated region in `points` order: the outer one, then the holes.
std::vector<Loop> LoopsOf(const Region& r) {
    std::vector<Loop> loops;
    int first = 0;
    loops.push_back({first, static_cast<int>(r.outer.size())});
    first += static_cast<int>(r.outer.size());
    for (const Outline& h : r.holes) {
        if (h.size() < 3) continue;
        loops.push_back({first, static_cast<int>(h.size())});
        first += static_cast<int>(h.size());
    }
    return loops;
}

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color shade) {
    const Vec3 u = b - a, v = c - a;
    const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    if (n.Dot(outward) < 0) std::swap(b, d);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), 4, shade);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

// Face and back of the collider, cut into horizontal bands before triangulating: a face
// triangle is never taller than a band, so a ray through the hole meets the bounds of few
// triangles (long slivers across the hole made every ray test dozens of them).
constexpr float kColliderBand = 0.2f;

void AddBandedCaps(Mesh& c, const Region& region, float thickness) {
    std::vector<Outline> loops{region.outer};
    if (SignedArea(loops[0]) < 0) std::reverse(loops[0].begin(), loops[0].end());
    for (const Outline& h : region.holes) {
        if (h.size() < 3) continue;
        loops.push_back(h);
        if (SignedArea(loops.back()) > 0) std::reverse(loops.back().begin(), loops.back().end());
    }
    float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
    for (Vec2 p : loops[0]) {
        lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    std::vector<Vec2> pts;
    for (float y = std::floor(lo / kColliderBand) * kColliderBand; y < hi; y += kColliderBand) {
        const Outline band = {{left - 1, y},
                              {right + 1, y},
                              {right + 1, y + kColliderBand},
                              {left - 1, y + kColliderBand}};
        for (const Region& piece : Intersect(loops, {band})) {
            const std::vector<uint32_t> tris = TriangulateRegion(piece, pts);
            const auto front = static_cast<uint32_t>(c.vertices.size());
            for (Vec2 p : pts)
                c.vertices.push_back({p.x, p.y, 0});
            const auto back = static_cast<uint32_t>(c.vertices.size());
            for (Vec2 p : pts)
                c.vertices.push_back({p.x, p.y, thickness});
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                c.indices.insert(c.indices.end(),
                                 {front + tris[t], front + tris[t + 2], front + tris[t + 1]});
                c.indices.insert(c.indices.end(),
                                 {back + tris[t], back + tris[t + 1], back + tris[t + 2]});
            }
        }
    }
}

}  // namespace

WallMeshes BuildWallMeshes(const std::vector<Region>& solid, float thickness, float bevel) {
    auto render = std::make_shared<Mesh>();
    auto collider = std::make_shared<Mesh>();
    render->name = "WallBody";
    collider->name = "WallCollider";
    std::vector<Vec2> points;
    for (const Region& region : solid) {
        const std::vector<uint32_t> tris = TriangulateRegion(region, points);
        if (tris.empty()) continue;
        const int n = static_cast<int>(points.size());
        const std::vector<Loop> loops = LoopsOf(region);

        // Each point moved into the solid along its corner's bisector, for the face's bevel.
        std::vector<Vec2> inset(points);
        const float b = bevel;
        for (const Loop& L : loops)
            for (int k = 0; k < L.count; ++k) {
                const Vec2 p = points[L.first + (k + L.count - 1) % L.count];
                const Vec2 q = points[L.first + k];
                const Vec2 r = points[L.first + (k + 1) % L.count];
                auto leftNormal = [](Vec2 from, Vec2 to) {
                    Vec2 d = to - from;
                    const float l = std::sqrt(d.x * d.x + d.y * d.y);
                    return l > 0 ? Vec2{-d.y / l, d.x / l} : Vec2{};
                };
                const Vec2 n1 = leftNormal(p, q), n2 = leftNormal(q, r);
                Vec2 m = n1 + n2;
                const float ml = std::sqrt(m.x * m.x + m.y * m.y);
                if (ml < 1e-6f) continue;
                m = m * (1.0f / ml);
                const float cosHalf = std::max(0.5f, m.x * n1.x + m.y * n1.y);
                inset[L.first + k] = q + m * (1.0f / cosHalf);  // unit offset for now
            }
        for (int i = 0; i < n; ++i)
            inset[i] = points[i] + (inset[i] - points[i]) * b;
        // Where the bevel would turn a face triangle over (tight corners), its corners keep
        // their place.
        for (int pass = 0; pass < 8; ++pass) {
            bool turned = false;
            for (size_t t = 0; t + 2 < tris.size(); t += 3)
                if (Cross(inset[tris[t]], inset[tris[t + 1]], inset[tris[t + 2]]) <= 0) {
                    for (size_t k = 0; k < 3; ++k)
                        inset[tris[t + k]] = points[tris[t + k]];
                    turned = true;
                }
            if (!turned) break;
            if (pass == 7) inset = points;
        }
        // Render: face, bevel band, rim, back.
        Mesh& m = *render;
        auto base = static_cast<uint32_t>(m.vertices.size());
        for (Vec2 p : inset)
            m.vertices.push_back({p.x, p.y, 0});
        m.colors.insert(m.colors.end(), inset.size(), kWallFaceShade);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)  // seen from -z: clockwise in x-y
            m.indices.insert(m.indices.end(),
                             {base + tris[t], base + tris[t + 2], base + tris[t + 1]});
        base = static_cast<uint32_t>(m.vertices.size());
        for (Vec2 p : points)
            m.vertices.push_back({p.x, p.y, thickness});
        m.colors.insert(m.colors.end(), points.size(), kWallFaceShade);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            m.indices.insert(m.indices.end(),
                             {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
        for (const Loop& L : loops)
            for (int k = 0; k < L.count; ++k) {
                const int i = L.first + k, j = L.first + (k + 1) % L.count;
                const Vec2 p = points[i], q = points[j];
                const Vec3 out{q.y - p.y, p.x - q.x, 0};  // away from the solid
                if (b > 0)
                    AddQuad(m, {inset[i].x, inset[i].y, 0}, {inset[j].x, inset[j].y, 0},
                            {q.x, q.y, b}, {p.x, p.y, b}, out + Vec3{0, 0, -out.Length()},
                            kWallBevelShade);
                AddQuad(m, {p.x, p.y, b}, {q.x, q.y, b}, {q.x, q.y, thickness},
                        {p.x, p.y, thickness}, out, kWallRimShade);
            }

        // Collider: the rim on the outline's corners; face and back below, in bands.
        Mesh& c = *collider;
        base = static_cast<uint32_t>(c.vertices.size());
        for (Vec2 p : points)
            c.vertices.push_back({p.x, p.y, 0});
        for (Vec2 p : points)
            c.vertices.push_back({p.x, p.y, thickness});
        const auto un = static_cast<uint32_t>(n);
        for (const Loop& L : loops)
            for (int k = 0; k < L.count; ++k) {
                const auto i = static_cast<uint32_t>(L.first + k);
                const auto j = static_cast<uint32_t>(L.first + (k + 1) % L.count);
                c.indices.insert(c.indices.end(), {base + i, base + j, base + un + j, base + i,
                                                   base + un + j, base + un + i});
            }
        AddBandedCaps(c, region, thickness);
    }
    render->RecalculateNormals();
    render->RecalculateBounds();
    collider->RecalculateNormals();
    collider->RecalculateBounds();
    return {render, collider};
}

}  // namespace pp
