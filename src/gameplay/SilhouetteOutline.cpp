/*
 * Flattens posed characters into a convex outline and cuts that outline into the two rim meshes of
 * a gate. The overloads feed one another: characters give renderers, renderers give the corners of
 * their mesh boxes, and the corners, taken into the frame's x/y plane, give the hull. Each hull
 * edge then becomes a quad in the left or the right band. Nothing is kept between calls, so a new
 * pose needs a new outline.
 */
#include "gameplay/SilhouetteOutline.h"

#include <algorithm>

#include "gameplay/ReworkedEndLevelStencil.h"
#include "platform/geometry/PlaneMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// Laid off on both sides of an edge, so the band is 0.08 across.
constexpr float kBandWidth = 0.04f;

// A flat band of quads along the outline edges whose midpoints lie on the chosen side.
MeshRef Band(const std::vector<Vec2>& outline, bool left) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = left ? "OutlineLeft" : "OutlineRight";
    const size_t n = outline.size();
    for (size_t i = 0; i < n && n >= 2; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        // The midpoint alone decides, so an edge across x = 0 stays whole: from -0.3 to 0.1 the
        // midpoint is -0.1, which is left. Exactly 0 counts as right.
        if (((a.x + b.x) * 0.5f < 0) != left) continue;
        Vec2 d{b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Repeated points give no direction, and dividing by a zero length would spoil the
        // vertices.
        if (len <= 0) continue;
        const Vec2 nrm{-d.y / len * kBandWidth, d.x / len * kBandWidth};
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back({a.x - nrm.x, a.y - nrm.y, -0.01f});
        mesh->vertices.push_back({b.x - nrm.x, b.y - nrm.y, -0.01f});
        mesh->vertices.push_back({b.x + nrm.x, b.y + nrm.y, -0.01f});
        mesh->vertices.push_back({a.x + nrm.x, a.y + nrm.y, -0.01f});
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::vector<Vec2> SilhouetteOutline(const Transform& characters, const Transform& frame) {
    return SilhouetteOutline(std::vector<const Transform*>{&characters}, frame);
}

std::vector<Vec2> SilhouetteOutline(const std::vector<const Transform*>& characters,
                                    const Transform& frame) {
    std::vector<MeshRenderer*> renderers;
    for (const Transform* c : characters)
        for (MeshRenderer* r : c->gameObject()->GetComponentsInChildren<MeshRenderer>(false))
            renderers.push_back(r);
    return SilhouetteOutline(renderers, frame);
}

std::vector<Vec2> SilhouetteOutline(const std::vector<MeshRenderer*>& pieces,
                                    const Transform& frame) {
    std::vector<Vec2> points;
    points.reserve(pieces.size() * 8);
    for (MeshRenderer* r : pieces) {
        if (!r->mesh()) continue;
        const Bounds b = r->mesh()->bounds();
        const Transform& t = r->transform();
        for (int c = 0; c < 8; ++c) {
            // The bits of c pick the corner: 5 is binary 101, so max x, min y, max z. All eight
            // are needed, as a turned part can have any of them outermost.
            const Vec3 local{c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y,
                             c & 4 ? b.max.z : b.min.z};
            const Vec3 inFrame = frame.InverseTransformPoint(t.TransformPoint(local));
            points.push_back({inFrame.x, inFrame.y});
        }
    }
    return ConvexHull(std::move(points));
}

MeshRef GateRimHalf(const std::vector<Vec2>& outline, bool left) {
    return Band(outline, left);
}

void ShapeGateOutline(ReworkedEndLevelStencil& gate, MeshRef left, MeshRef right) {
    // A half whose renderer is missing is dropped; the other is still set.
    if (gate.characterLeftGateRenderer) gate.characterLeftGateRenderer->SetMesh(std::move(left));
    if (gate.characterRightGateRenderer) gate.characterRightGateRenderer->SetMesh(std::move(right));
}

void ShapeGateOutline(ReworkedEndLevelStencil& gate, const std::vector<Vec2>& outline) {
    ShapeGateOutline(gate, Band(outline, true), Band(outline, false));
}

}  // namespace pp
