/*
 * Runs outline operations on Clipper's integer grid: outlines in metres are scaled and rounded,
 * combined or offset there, and scaled back. GrowOutlines and Combine ask for a PolyTree rather
 * than flat paths, because its nesting tells Collect which hole belongs to which outer loop.
 * Lengths passed to Clipper need the same kScale as the points.
 */
#include "platform/geometry/Polygons.h"

#include <clipper.hpp>

#include <cmath>

namespace pp {
namespace {

// Integer grid of a tenth of a millimetre.
constexpr double kScale = 10000.0;

// Rounds to the nearest grid step: 1.23456 becomes 12346 and comes back from FromPath as 1.2346.
// Points closer than a step can fall together.
ClipperLib::Path ToPath(const Outline& o) {
    ClipperLib::Path p;
    p.reserve(o.size());
    for (Vec2 v : o)
        p.emplace_back(static_cast<ClipperLib::cInt>(std::lround(v.x * kScale)),
                       static_cast<ClipperLib::cInt>(std::lround(v.y * kScale)));
    return p;
}

Outline FromPath(const ClipperLib::Path& p) {
    Outline o;
    o.reserve(p.size());
    for (const ClipperLib::IntPoint& q : p)
        o.push_back({static_cast<float>(q.X / kScale), static_cast<float>(q.Y / kScale)});
    return o;
}

// Loops of fewer than three points enclose nothing and are dropped here, before Clipper sees them.
ClipperLib::Paths ToPaths(const std::vector<Outline>& loops) {
    ClipperLib::Paths paths;
    paths.reserve(loops.size());
    for (const Outline& o : loops)
        if (o.size() >= 3) paths.push_back(ToPath(o));
    return paths;
}

// `node` must be the tree's root or a hole, as the children of those are outer loops and the
// children of an outer loop are its holes. An island is appended before the region around it, so
// the order of `out` carries no nesting.
void Collect(const ClipperLib::PolyNode& node, std::vector<Region>& out) {
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        if (outer->IsOpen()) continue;
        Region r;
        r.outer = FromPath(outer->Contour);
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            r.holes.push_back(FromPath(hole->Contour));
            Collect(*hole, out);  // islands inside a hole are regions of their own
        }
        out.push_back(std::move(r));
    }
}

}  // namespace

std::vector<Region> GrowOutlines(const std::vector<Outline>& loops, float delta,
                                 float arcTolerance) {
    // The miter limit of 2.0 has no effect on round joins. The arc tolerance is a length, so it is
    // scaled like delta: 0.05 becomes 500 steps.
    ClipperLib::ClipperOffset offset(2.0, arcTolerance * kScale);
    offset.AddPaths(ToPaths(loops), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    offset.Execute(tree, delta * kScale);
    std::vector<Region> out;
    Collect(tree, out);
    return out;
}

namespace {

std::vector<Region> Combine(ClipperLib::ClipType op, const std::vector<Outline>& subject,
                            const std::vector<Outline>& cut) {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(ToPaths(subject), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToPaths(cut), ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    // Non-zero filling makes overlapping loops of one winding a union, while a clockwise hole in a
    // counter-clockwise loop sums to 1 - 1 = 0 and stays empty.
    clipper.Execute(op, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<Region> out;
    Collect(tree, out);
    return out;
}

}  // namespace

std::vector<Region> Subtract(const std::vector<Outline>& subject, const std::vector<Outline>& cut) {
    return Combine(ClipperLib::ctDifference, subject, cut);
}

std::vector<Region> Intersect(const std::vector<Outline>& subject,
                              const std::vector<Outline>& clip) {
    return Combine(ClipperLib::ctIntersection, subject, clip);
}

// The trip through the grid rounds the points that are kept as well. An outline left with fewer
// than three points comes back empty.
void CleanOutline(Outline& outline, float distance) {
    ClipperLib::Path p = ToPath(outline);
    ClipperLib::CleanPolygon(p, distance * kScale);
    outline = FromPath(p);
}

// Shoelace sum in doubles, where the product of two floats is exact. The square (0,0), (1,0),
// (1,1), (0,1) sums to 2, so its area is 1; an empty outline gives 0.
float SignedArea(const Outline& o) {
    double a = 0;
    for (size_t i = 0, n = o.size(); i < n; ++i) {
        const Vec2 p = o[i], q = o[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

}  // namespace pp
