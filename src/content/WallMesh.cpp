/*
 * Builds a wall's render mesh with a bevelled front edge, its simpler collider mesh, and the
 * rectangle with an opening that serves as its occluder. Each region is triangulated into a list
 * of points, which the bevel, rim and back all index through LoopsOf, so the loops must follow the
 * order of that list. The collider shares the rim's outline but takes its face and back from
 * trapezoids. Regions are appended one after another, so indices are offset by the vertex count
 * taken before each batch.
 */
#include "content/WallMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/geometry/PlaneMath.h"
#include "platform/geometry/Triangulate.h"

namespace pp {
namespace {

// A run of consecutive points, closed: the last one joins the first.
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
        // The start does not advance over a skipped hole: an outer loop of 4 with holes of 2 and 5
        // points gives {0, 4} and {4, 5}. This has to agree with how TriangulateRegion fills its
        // points.
        if (h.size() < 3) continue;
        loops.push_back({first, static_cast<int>(h.size())});
        first += static_cast<int>(h.size());
    }
    return loops;
}

// The corners go round the quad in either direction: if the normal points against `outward`,
// swapping b and d reverses the winding. Each quad has four vertices of its own, so it shares
// neither shade nor normal with its neighbours.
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

// The face (turned to the player, -z) and the back of a region.
void AddTrapezoidCaps(Mesh& c, const Region& region, float thickness) {
    // Trapezoids, not ear-clipped slivers: a ray through the hole meets the bounds of next to
    // no triangle (slivers across the hole made every ray test dozens).
    const std::vector<Vec2> face = TriangulateInTrapezoids(region);
    // One vertex per distinct point on each side.
    std::unordered_map<uint64_t, uint32_t> index;
    std::vector<uint32_t> faceIndex;
    faceIndex.reserve(face.size());
    std::vector<Vec2> unique;
    for (Vec2 p : face) {
        // The key is the bits of both coordinates, so only points with identical bits merge;
        // nearly equal ones keep separate vertices.
        uint32_t bx, by;
        std::memcpy(&bx, &p.x, sizeof bx);
        std::memcpy(&by, &p.y, sizeof by);
        const auto [it, added] =
            index.try_emplace((uint64_t{bx} << 32) | by, static_cast<uint32_t>(unique.size()));
        if (added) unique.push_back(p);
        faceIndex.push_back(it->second);
    }
    const auto front = static_cast<uint32_t>(c.vertices.size());
    for (Vec2 p : unique)
        c.vertices.push_back({p.x, p.y, 0});
    const auto back = static_cast<uint32_t>(c.vertices.size());
    for (Vec2 p : unique)
        c.vertices.push_back({p.x, p.y, thickness});
    for (size_t t = 0; t + 2 < faceIndex.size(); t += 3) {
        // For a triangle counter-clockwise in x-y, the swapped order turns the front toward -z,
        // and the kept order turns the back toward +z.
        const uint32_t a = faceIndex[t], b = faceIndex[t + 1], d = faceIndex[t + 2];
        c.indices.insert(c.indices.end(), {front + a, front + d, front + b});
        c.indices.insert(c.indices.end(), {back + a, back + b, back + d});
    }
}

}  // namespace

PanelOccluder WallPanel(const std::vector<Region>& solid, float thickness) {
    PanelOccluder panel;
    // The plane of the back, where the outline has its full shape; the bevel only draws in the
    // front.
    panel.z = thickness;
    auto forEachPoint = [&solid](auto&& f) {
        for (const Region& r : solid) {
            for (Vec2 p : r.outer)
                f(p);
            for (const Outline& h : r.holes)
                for (Vec2 p : h)
                    f(p);
        }
    };
    // Starts reversed, so that lo above hi still means no point was seen. The opening's box below
    // uses the same sign.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    forEachPoint([&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    });
    if (lo.x > hi.x) return panel;  // nothing solid: a rectangle that hides nothing
    panel.min = lo;
    panel.max = hi;
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Without some tolerance, a corner slightly off through rounding would count as part of the
    // opening and stretch it across the panel.
    constexpr float kSame = 1e-4f;
    auto at = [](Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame;
    };
    bool cornerKept[4] = {};
    Vec2 openLo{1e30f, 1e30f}, openHi{-1e30f, -1e30f};
    auto open = [&](Vec2 p) {
        openLo = {std::min(openLo.x, p.x), std::min(openLo.y, p.y)};
        openHi = {std::max(openHi.x, p.x), std::max(openHi.y, p.y)};
    };
    // The opening is the box round the points that are not corners. For a panel from -2, 0 to 2,
    // 3.2 with a notch from -0.5, 0 to 0.5, 1.8, it is exactly the notch's box.
    forEachPoint([&](Vec2 p) {
        for (int c = 0; c < 4; ++c)
            if (at(p, corners[c])) {
                cornerKept[c] = true;
                return;
            }
        open(p);
    });
    // A corner the outline does not reach is cut off: the opening takes it in.
    for (int c = 0; c < 4; ++c)
        if (!cornerKept[c]) open(corners[c]);
    // A plain rectangle opens nothing, and the opening keeps its default values.
    if (openLo.x <= openHi.x) {
        panel.openMin = openLo;
        panel.openMax = openHi;
    }
    return panel;
}

WallMeshes BuildWallMeshes(const std::vector<Region>& solid, float thickness, float bevel) {
    auto render = std::make_shared<Mesh>();
    auto collider = std::make_shared<Mesh>();
    render->name = "WallBody";
    collider->name = "WallCollider";
    std::vector<Vec2> points;
    for (const Region& region : solid) {
        const std::vector<uint32_t> tris = TriangulateRegion(region, points);
        // Skipped before anything is appended, so such a region leaves no trace in either mesh.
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
                // Loops keep the solid on their left, holes included, so this normal points into
                // it. An edge without length gives zero and leaves the direction to the other
                // edge.
                auto leftNormal = [](Vec2 from, Vec2 to) {
                    Vec2 d = to - from;
                    const float l = std::sqrt(d.x * d.x + d.y * d.y);
                    return l > 0 ? Vec2{-d.y / l, d.x / l} : Vec2{};
                };
                const Vec2 n1 = leftNormal(p, q), n2 = leftNormal(q, r);
                Vec2 m = n1 + n2;
                const float ml = std::sqrt(m.x * m.x + m.y * m.y);
                // An edge that doubles back has opposite normals and no bisector; its point stays
                // where it is.
                if (ml < 1e-6f) continue;
                m = m * (1.0f / ml);
                // Dividing by the cosine keeps the distance to both edges at 1: a square corner
                // has 0.707 and moves 1.414 along the bisector. The lower bound of 0.5 limits a
                // sharp corner to 2.
                const float cosHalf = std::max(0.5f, m.x * n1.x + m.y * n1.y);
                inset[L.first + k] = q + m * (1.0f / cosHalf);  // unit offset for now
            }
        for (int i = 0; i < n; ++i)
            inset[i] = points[i] + (inset[i] - points[i]) * b;
        // Where the bevel would turn a face triangle over (tight corners), its corners keep
        // their place.
        for (int pass = 0; pass < 8; ++pass) {
            // Putting corners back can turn a neighbouring triangle that shares them, so the check
            // repeats until a pass changes nothing. If the eighth pass still had to, the whole
            // region goes without its inset.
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
        // The back takes the outline's own points, since only the front edge is bevelled. Separate
        // vertices keep its normals apart from the face's.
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
                // For p = 0, 0 and q = 1, 0 this is 0, -1: below a bottom edge whose solid lies
                // above. Its length is the edge's length.
                const Vec3 out{q.y - p.y, p.x - q.x, 0};  // away from the solid
                // Adding that length toward -z tilts the direction halfway between rim and face,
                // enough for AddQuad to pick the side. Without a bevel the band would have no
                // area, and the rim starts at z 0.
                if (b > 0)
                    AddQuad(m, {inset[i].x, inset[i].y, 0}, {inset[j].x, inset[j].y, 0},
                            {q.x, q.y, b}, {p.x, p.y, b}, out + Vec3{0, 0, -out.Length()},
                            kWallBevelShade);
                AddQuad(m, {p.x, p.y, b}, {q.x, q.y, b}, {q.x, q.y, thickness},
                        {p.x, p.y, thickness}, out, kWallRimShade);
            }

        // Collider: the rim on the outline's corners; face and back below, in trapezoids.
        Mesh& c = *collider;
        // The collider has no bevel: its rim runs straight from z 0 to the back, and neighbouring
        // sides share vertices.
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
                // The order is fixed here without AddQuad: for p = 0, 0 and q = 1, 0 both normals
                // point along -y, away from the solid.
                c.indices.insert(c.indices.end(), {base + i, base + j, base + un + j, base + i,
                                                   base + un + j, base + un + i});
            }
        AddTrapezoidCaps(c, region, thickness);
    }
    // Left until all regions are in, as normals and bounds are taken from the finished mesh.
    render->RecalculateNormals();
    render->RecalculateBounds();
    render->occluder = WallPanel(solid, thickness);
    collider->RecalculateNormals();
    collider->RecalculateBounds();
    return {render, collider};
}

}  // namespace pp
