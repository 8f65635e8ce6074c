/*
 * Leaves out draws that a flat panel wholly hides from the camera. DropHiddenDraws has
 * ProjectPanel put each usable panel on the screen, then HiddenBehind tests the projected corners
 * of each item's bounds against those outlines. Doubtful cases stay drawn: a corner before the
 * near plane, outside the outline or not beyond the panel, or a box that overlaps the openings.
 */
#include "platform/render/PanelOcclusion.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace pp {
namespace {

// The floor of 1e-3 keeps ToScreen from dividing by a depth of zero.
float NearClip(const CameraView& view) {
    return view.camera ? std::max(view.camera->nearClip, 1e-3f) : 1e-3f;
}

// The point on the screen; false when it lies before the near plane.
bool ToScreen(const CameraView& view, Vec3 p, Vec2& out) {
    // The view's edges land at -1 and 1: at depth 10 with tanHalfFovY 0.5, a point 5 up gives y =
    // 5 / (10 * 0.5) = 1.
    const Vec3 d = p - view.position;
    const float z = d.Dot(view.forward);
    if (z < NearClip(view)) return false;
    out = {d.Dot(view.right) / (z * view.tanHalfFovY * view.aspect),
           d.Dot(view.up) / (z * view.tanHalfFovY)};
    return true;
}

// The sign tells on which side of the line a-b the point lies; 0 is on it.
float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A planar convex quad wholly in front of the eye projects to a convex quad.
bool InsideQuad(const Vec2 (&q)[4], Vec2 p) {
    // The quad's winding flips when the panel is seen from its other side. Multiplying by `turn`
    // makes the test hold for both, and a point on an edge counts as inside.
    const float turn = Cross(q[0], q[1], q[2]);
    for (int i = 0; i < 4; ++i)
        if (Cross(q[i], q[(i + 1) % 4], p) * turn < 0) return false;
    return true;
}

// Bits of `i` pick max over min: 5 (binary 101) gives max x, min y, max z.
Vec3 Corner(const Bounds& b, int i) {
    return {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
}

}  // namespace

bool ProjectPanel(const CameraView& view, const DrawItem& item, ScreenPanel& out) {
    if (item.transparent || !item.mesh->occluder) return false;
    const PanelOccluder& o = *item.mesh->occluder;
    const Mat4& w = *item.world;
    const Vec3 local[4] = {{o.min.x, o.min.y, o.z},
                           {o.max.x, o.min.y, o.z},
                           {o.max.x, o.max.y, o.z},
                           {o.min.x, o.max.y, o.z}};
    for (int i = 0; i < 4; ++i)
        if (!ToScreen(view, w.TransformPoint(local[i]), out.corners[i])) return false;
    out.renderer = item.renderer;
    out.point = w.TransformPoint(local[0]);
    // The normal may face either way and need not have unit length: eyeSide is measured with the
    // same normal, so HiddenBehind only compares signs.
    out.normal = w.TransformVector(Vec3::Right()).Cross(w.TransformVector(Vec3::Up()));
    out.eyeSide = (view.position - out.point).Dot(out.normal);
    if (std::fabs(out.eyeSide) < 1e-6f) return false;  // seen edge on
    out.openMin = {1, 1};
    out.openMax = {0, 0};
    if (o.openMin.x <= o.openMax.x && o.openMin.y <= o.openMax.y) {
        // The box around the openings' projected corners holds every opening's projection.
        out.openMin = {1e30f, 1e30f};
        // Starts inverted so that the first corner sets both limits.
        out.openMax = {-1e30f, -1e30f};
        const Vec3 open[4] = {{o.openMin.x, o.openMin.y, o.z},
                              {o.openMax.x, o.openMin.y, o.z},
                              {o.openMax.x, o.openMax.y, o.z},
                              {o.openMin.x, o.openMax.y, o.z}};
        for (const Vec3& c : open) {
            Vec2 s;
            if (!ToScreen(view, w.TransformPoint(c), s)) return false;
            out.openMin = {std::min(out.openMin.x, s.x), std::min(out.openMin.y, s.y)};
            out.openMax = {std::max(out.openMax.x, s.x), std::max(out.openMax.y, s.y)};
        }
    }
    return true;
}

// A panel must not hide its own renderer's draw. Calling bounds() also builds a mesh that was left
// for later.
bool HiddenBehind(const CameraView& view, const ScreenPanel& panel, const DrawItem& item) {
    return item.renderer != panel.renderer &&
           HiddenBehind(view, panel, item.mesh->bounds(), *item.world);
}

bool HiddenBehindAny(const CameraView& view, const std::vector<ScreenPanel>& panels,
                     const Bounds& local, const Mat4& world) {
    for (const ScreenPanel& p : panels)
        if (HiddenBehind(view, p, local, world)) return true;
    return false;
}

// The outline is convex, so when all eight corners project inside it, the whole box does.
bool HiddenBehind(const CameraView& view, const ScreenPanel& panel, const Bounds& b,
                  const Mat4& world) {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // With the eye at z = -5, the panel at z = 0 and normal +z, eyeSide is -5: a corner at z =
        // 2 gives -10 and passes, one at z = -1 gives 5 and keeps the item drawn.
        const Vec3 p = world.TransformPoint(Corner(b, i));
        // Beyond the plane: on the other side from the eye.
        if ((p - panel.point).Dot(panel.normal) * panel.eyeSide >= 0) return false;
        Vec2 s;
        if (!ToScreen(view, p, s) || !InsideQuad(panel.corners, s)) return false;
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // Compares the item's screen rectangle with the opening's; touching counts as meeting. An
    // opening over x -0.2..0.2 misses an item over 0.3..0.5, since 0.3 <= 0.2 fails.
    const bool meetsOpening = lo.x <= panel.openMax.x && hi.x >= panel.openMin.x &&
                              lo.y <= panel.openMax.y && hi.y >= panel.openMin.y;
    return !meetsOpening;
}

// `panels` is left filled for the caller, who can pass it to HiddenBehindAny for bounds that are
// not in `items`.
void DropHiddenDraws(const CameraView& view, std::vector<DrawItem>& items,
                     std::vector<ScreenPanel>& panels) {
    panels.clear();
    for (const DrawItem& item : items) {
        ScreenPanel panel;
        if (ProjectPanel(view, item, panel)) panels.push_back(panel);
    }
    if (panels.empty()) return;
    // All panels were gathered before anything is erased, so one that is dropped itself still
    // hides what lies behind it, whatever the order of items. The remaining items keep their
    // order.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&view, &panels](const DrawItem& item) {
                                   for (const ScreenPanel& p : panels)
                                       if (HiddenBehind(view, p, item)) return true;
                                   return false;
                               }),
                items.end());
}

}  // namespace pp
