#include "content/WallCutter.h"

#include <algorithm>
#include <cmath>

#include "platform/geometry/PlaneMath.h"

namespace pp {
namespace {

// The cells' staircase with every corner cut at `d` along its two edges: steps of one cell
// become straight slopes, long edges keep their corners nearly square.
Outline CutCorners(const Outline& loop, float d) {
    Outline out;
    out.reserve(loop.size() * 2);
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = loop[(i + n - 1) % n], q = loop[i], r = loop[(i + 1) % n];
        auto toward = [&](Vec2 to) {
            const Vec2 e = to - q;
            const float l = std::sqrt(e.x * e.x + e.y * e.y);
            return l > 0 ? q + e * (std::min(d, l * 0.5f) / l) : q;
        };
        const Vec2 a = toward(p), b = toward(r);
        if (out.empty() || !(out.back() == a)) out.push_back(a);
        out.push_back(b);
    }
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Each point pulled toward its neighbours, by at most `reach` in all: the slopes of uneven steps
// become straight while the outline stays within a fraction of a cell of the body.
void Relax(Outline& loop, int passes, float reach) {
    const size_t n = loop.size();
    if (n < 4) return;
    Outline next(n);
    for (int k = 0; k < passes; ++k) {
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = loop[(i + n - 1) % n], q = loop[i], r = loop[(i + 1) % n];
            Vec2 d = (p + q * 2 + r) * 0.25f - q;
            const float l = std::sqrt(d.x * d.x + d.y * d.y);
            if (l > reach) d = d * (reach / l);  // long edges keep their corners
            next[i] = q + d;
        }
        loop.swap(next);
    }
}

// Closed and convex: every face's plane has the whole mesh on one side (either winding).
bool IsClosedConvex(const Mesh& mesh) {
    const std::vector<Vec3>& v = mesh.vertices;
    if (v.empty() || mesh.indices.size() < 12) return false;  // fewer than four faces
    Vec3 lo = v[0], hi = v[0];
    for (const Vec3& p : v) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const float tolerance = 1e-4f * (hi - lo).Length();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) return false;
        const Vec3 u = v[b] - v[a], w = v[c] - v[a];
        Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        const float length = n.Length();
        if (length == 0) continue;  // a sliver has no plane to be on the side of
        n = n * (1 / length);
        float below = 0, above = 0;
        for (const Vec3& p : v) {
            const float d = n.Dot(p - v[a]);
            below = std::min(below, d);
            above = std::max(above, d);
        }
        if (below < -tolerance && above > tolerance) return false;
    }
    // Four faces need not close a volume (a flat strip): it must also have depth.
    const Vec3 extent = hi - lo;
    return extent.x > tolerance && extent.y > tolerance && extent.z > tolerance;
}

// Drops the points well inside the quadrilateral of the leftmost, lowest, rightmost and
// highest ones: they cannot be corners of the hull, and the hull sorts what is left.
void DropInnerPoints(std::vector<Vec2>& points) {
    if (points.size() < 8) return;
    Vec2 left = points[0], right = points[0], low = points[0], high = points[0];
    for (Vec2 p : points) {
        if (p.x < left.x) left = p;
        if (p.x > right.x) right = p;
        if (p.y < low.y) low = p;
        if (p.y > high.y) high = p;
    }
    const Vec2 quad[4] = {left, low, right, high};  // counter-clockwise
    const float extent = std::max(right.x - left.x, high.y - low.y);
    const float depth = 1e-4f * extent * extent;  // of twice a triangle's area: past rounding
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](Vec2 p) {
                                    for (int e = 0; e < 4; ++e)
                                        if (Cross(quad[e], quad[(e + 1) % 4], p) <= depth)
                                            return false;
                                    return true;
                                }),
                 points.end());
}

}  // namespace

std::shared_ptr<const PartOutline> MakePartOutline(const Mesh& mesh) {
    auto o = std::make_shared<PartOutline>();
    const std::vector<Vec3>& v = mesh.vertices;
    o->convex = IsClosedConvex(mesh);
    if (o->convex) {
        for (const Vec3& p : v)
            if (std::find(o->corners.begin(), o->corners.end(), p) == o->corners.end())
                o->corners.push_back(p);
        return o;
    }
    o->vertices = v;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        o->indices.insert(o->indices.end(), {a, b, c});
    }
    return o;
}

WallCutter::WallCutter(HoleSettings settings, WallSize size)
    : settings_(settings),
      size_(size),
      grid_({-size.width * 0.5f, 0}, {size.width * 0.5f, size.height}, settings.cell) {}

void WallCutter::Stamp(const SweepPose& pose) {
    // A rig standing at the origin (as the catalogue's does) has the wall's frame: x and y of
    // the world point are the point on the wall, and z need not be worked out.
    const bool atOrigin = pose.origin == Vec3{} && pose.toRoot == Quat::Identity();
    const Mat4* m = nullptr;
    auto onWall = [&](Vec3 local) {
        if (atOrigin) {
            const auto& c = m->m;
            return Vec2{c[0][0] * local.x + c[1][0] * local.y + c[2][0] * local.z + c[3][0],
                        c[0][1] * local.x + c[1][1] * local.y + c[2][1] * local.z + c[3][1]};
        }
        const Vec3 p = pose.toRoot * (m->TransformPoint(local) - pose.origin);
        return Vec2{p.x, p.y};
    };
    for (const SweepPose::Part& part : pose.parts) {
        const PartOutline& outline = *part.outline;
        m = &part.world;
        if (outline.convex) {
            // A closed convex part covers exactly the hull of its corners seen along +z.
            projected_.clear();
            for (const Vec3& corner : outline.corners)
                projected_.push_back(onWall(corner));
            DropInnerPoints(projected_);
            ConvexHullInto(projected_, hull_);
            grid_.FillConvex(hull_);
            continue;
        }
        // Any other part triangle by triangle, both ways round: an open part (a cape, a brim)
        // covers its outline with one side only.
        projected_.resize(outline.vertices.size());
        for (size_t i = 0; i < outline.vertices.size(); ++i)
            projected_[i] = onWall(outline.vertices[i]);
        for (size_t i = 0; i + 2 < outline.indices.size(); i += 3)
            grid_.FillTriangle(projected_[outline.indices[i]], projected_[outline.indices[i + 1]],
                               projected_[outline.indices[i + 2]]);
    }
}

WallShape WallCutter::Cut(const WallPoses& poses) {
    grid_.Clear();
    for (const SweepPose& pose : poses.poses)
        Stamp(pose);

    WallShape shape;
    std::vector<Outline> loops = grid_.Trace();
    for (Outline& loop : loops) {
        loop = CutCorners(loop, settings_.cell * 0.5f);
        Relax(loop, 2, settings_.cell * 0.2f);
        CleanOutline(loop, settings_.smoothing);
    }
    const std::vector<Region> grown = GrowOutlines(loops, settings_.margin, settings_.smoothing);
    for (const Region& r : grown) {
        // A gap the body encloses (an arm on the hip) would leave a floating piece of wall.
        Outline outline = r.outer;
        CleanOutline(outline, settings_.smoothing);
        if (outline.size() >= 3) shape.hole.push_back(std::move(outline));
    }
    const float hw = size_.width * 0.5f;
    const Outline panel = {{-hw, 0}, {hw, 0}, {hw, size_.height}, {-hw, size_.height}};
    for (const Outline& h : shape.hole)
        shape.holeIndex.emplace_back(h);
    shape.solid = Subtract({panel}, shape.hole);
    for (Region& r : shape.solid) {
        CleanOutline(r.outer, settings_.smoothing * 0.5f);
        for (Outline& h : r.holes)
            CleanOutline(h, settings_.smoothing * 0.5f);
    }
    return shape;
}

}  // namespace pp
