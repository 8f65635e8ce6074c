/*
 * Turns cameras and mesh renderers into an ordered list of draws. MakeCameraView gathers a
 * camera's axes, matrices and field of view, and BuildDrawQueue uses that view to filter
 * renderers, cull them by bounding sphere, drop those behind panels and sort the rest. Items hold
 * raw pointers into renderers, meshes, materials and transforms, so a queue must not outlive them.
 * The sort reads a per-thread table of group distances that has to be filled after the culling and
 * before the sort.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PanelOcclusion.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp {
namespace {

// Scratch of BuildDrawQueue: the nearest draw of each opaque material (render thread only).
thread_local std::unordered_map<const Material*, float> groupNear_;

}  // namespace

// Compares squared axis lengths and takes one root at the end; a scale of (1, 3, 2) gives 3.
float LargestScale(const Mat4& w) {
    float largest = 0;
    for (int c = 0; c < 3; ++c)
        largest = std::max(largest,
                           w.m[c][0] * w.m[c][0] + w.m[c][1] * w.m[c][1] + w.m[c][2] * w.m[c][2]);
    return std::sqrt(largest);
}

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
    const Quat inv = rotation.Normalized().Inverse();
    // The translation is the negated position turned by the inverse rotation, so the camera's own
    // position maps to the origin.
    return Mat4::TRS(inv * (-position), inv, Vec3::One());
}

Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // These two terms map depth to -1..1 after the division by w. With near 1 and far 3 they are 2
    // and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1.
    p.m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    p.m[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.m[2][3] = 1.0f;  // w = depth along +z
    p.m[3][3] = 0.0f;
    return p;
}

void NormalMatrix(const Mat4& w, float out[9]) {
    // a = upper 3x3 as rows r, columns c: a(r, c) = w.m[c][r].
    auto a = [&](int r, int c) { return w.m[c][r]; };
    // The indices run cyclically, which builds each cofactor's sign into the order of its
    // products.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    const float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    const float c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    const float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    const float c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    const float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // A flattened matrix, such as one with a zero scale, yields all zeros instead of infinities.
    // For scale (2, 1, 1) the cofactors are 1, 2, 2 and det is 2, so normals scale by 0.5, 1, 1.
    const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The inverse transpose is the cofactor matrix over the determinant; stored column-major.
    const float cof[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = cof[r][c] * s;
}

CameraView MakeCameraView(Camera& camera, float aspect) {
    CameraView v;
    v.camera = &camera;
    const Transform& t = camera.transform();
    const Quat rotation = t.rotation();
    v.position = t.position();
    v.forward = rotation * Vec3::Forward();
    v.right = rotation * Vec3::Right();
    v.up = rotation * Vec3::Up();
    v.aspect = aspect > 0 ? aspect : 1.0f;
    const float fov = Clamp(camera.fieldOfView, 1.0f, 179.0f);
    v.tanHalfFovY = std::tan(fov * kDeg2Rad * 0.5f);
    // Keeps near above zero and far at least twice near, so the projection never divides by zero.
    // OutsideView repeats these limits; change both together, or culling and drawing will disagree
    // on the depth range.
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip * 2);
    v.view = ViewMatrix(v.position, rotation);
    v.projection = PerspectiveMatrix(fov, v.aspect, nearClip, farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

Vec3 ScreenToWorldPoint(Camera& camera, Vec2 pixel, float depth, int width, int height) {
    const float w = width > 0 ? static_cast<float>(width) : 1.0f;
    const float h = height > 0 ? static_cast<float>(height) : 1.0f;
    const CameraView v = MakeCameraView(camera, w / h);
    const float ndcX = pixel.x / w * 2 - 1;
    // Pixel y runs down and screen y up, hence the flip. In a window 600 high, pixel y 150 gives 1
    // - 0.5 = 0.5, half way from the middle to the top edge.
    const float ndcY = 1 - pixel.y / h * 2;
    const float halfHeight = v.tanHalfFovY * depth;
    return v.position + v.forward * depth + v.right * (ndcX * halfHeight * v.aspect) +
           v.up * (ndcY * halfHeight);
}

FogTerms MakeFogTerms(const RenderSettingsState& rs) {
    FogTerms t;
    if (!rs.fog) return t;
    constexpr float kLog2E = 1.4426950f;  // e^x = 2^(x log2 e)
    switch (rs.fogMode) {
        case FogMode::Linear: {
            const float span = std::max(rs.fogEnd - rs.fogStart, 1e-4f);
            // With start 10 and end 30 the span is 20, the scale -0.05 and the offset 1.5: depth
            // 10 gives 1, depth 20 gives 0.5 and depth 30 gives 0. The minimum span avoids a
            // division by zero when start and end meet.
            t.linearScale = -1.0f / span;
            t.linearOffset = rs.fogEnd / span;
            break;
        }
        case FogMode::Exponential:
            t.expRate = rs.fogDensity * kLog2E;
            break;
        case FogMode::ExponentialSquared:
            // FogFactor squares this rate along with the depth, so the root leaves exactly one
            // factor of log2 e.
            t.exp2Rate = rs.fogDensity * std::sqrt(kLog2E);
            break;
    }
    return t;
}

float FogFactor(const FogTerms& t, float d) {
    const float k = t.exp2Rate * d;
    return Clamp01(t.linearScale * d + t.linearOffset) * std::exp2(-t.expRate * d - k * k);
}

void CollectCameras(Engine& engine, std::vector<Camera*>& out) {
    out = engine.FindObjectsOfType<Camera>();
    OrderCameras(out);
}

void OrderCameras(std::vector<Camera*>& cameras) {
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [](const Camera* c) { return !c->enabled(); }),
                  cameras.end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

bool IsTransparent(const Material& material) {
    // The small margin keeps an alpha such as 0.9995 among the opaque draws.
    return material.color().a < 0.999f;
}

bool OutsideView(const CameraView& view, Vec3 centre, float radius) {
    const Vec3 d = centre - view.position;
    const float z = d.Dot(view.forward);
    const float nearClip = view.camera ? std::max(view.camera->nearClip, 1e-3f) : 1e-3f;
    const float farClip = view.camera ? std::max(view.camera->farClip, nearClip * 2) : 1e30f;
    if (z + radius < nearClip || z - radius > farClip) return true;
    // Each side plane through the eye: the sphere's distance from it, outward positive.
    const float tanY = view.tanHalfFovY, tanX = view.tanHalfFovY * view.aspect;
    // Absolute values fold left onto right and down onto up, so one test serves two opposite
    // planes.
    const float x = std::fabs(d.Dot(view.right)), y = std::fabs(d.Dot(view.up));
    // The left side is the distance times the length of the plane's unnormalised normal, so the
    // radius is multiplied by that length instead. With tanX 1, x 5 and z 2, the left is 3: radius
    // 2 gives 2.83 and is outside, radius 2.2 gives 3.11 and is kept.
    return (x - z * tanX) > radius * std::sqrt(1 + tanX * tanX) ||
           (y - z * tanY) > radius * std::sqrt(1 + tanY * tanY);
}

void BuildDrawQueue(const std::vector<MeshRenderer*>& renderers, const CameraView& view,
                    std::vector<DrawItem>& out) {
    thread_local std::vector<ScreenPanel> panels;
    BuildDrawQueue(renderers, view, out, panels);
}

void BuildDrawQueue(const std::vector<MeshRenderer*>& renderers, const CameraView& view,
                    std::vector<DrawItem>& out, std::vector<ScreenPanel>& panels) {
    out.clear();
    const uint32_t mask = view.camera ? view.camera->cullingMask : 0xffffffffu;
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || !r->mesh() || !r->sharedMaterial()) continue;
        const GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy()) continue;
        const int layer = go->layer();
        // A layer outside 0 to 31 has no mask bit and passes; the range check also keeps the shift
        // defined.
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        // Must come before the indices and bounds are read, since a deferred mesh may have neither
        // until it is built.
        r->mesh()->Realize();  // scenery is made when first drawn
        if (r->mesh()->indices.empty()) continue;
        DrawItem item;
        item.renderer = r;
        item.mesh = r->mesh().get();
        item.material = r->sharedMaterial().get();
        item.world = &r->transform().localToWorldMatrix();
        item.transparent = IsTransparent(*item.material);
        const Bounds bounds = item.mesh->bounds();
        const Vec3 centre = item.world->TransformPoint(bounds.center());
        // What lies wholly outside the view costs its vertices and nothing else: skipped (the
        // decor's segments far down the track, a passed wall behind the camera).
        if (OutsideView(view, centre, bounds.size().Length() * 0.5f * LargestScale(*item.world)))
            continue;
        item.distance = (centre - view.position).Dot(view.forward);
        out.push_back(item);
    }
    // Needs the full list, as any item may carry the panel that hides another. Running it before
    // the grouping also stops a hidden draw from pulling its material forward.
    DropHiddenDraws(view, out, panels);
    // Material groups nearest first, so near shapes fill the depth buffer before the floor and
    // the far walls behind them are shaded (software GL pays for every covered pixel).
    groupNear_.clear();
    for (const DrawItem& item : out) {
        if (item.transparent) continue;
        auto [it, added] = groupNear_.try_emplace(item.material, item.distance);
        if (!added) it->second = std::min(it->second, item.distance);
    }
    // If material A has draws at 2 and 9 and B one at 5, the order is A2, A9, B5: a group stays
    // together even when another falls inside its range.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        if (a.material != b.material) {
            const float da = groupNear_[a.material], db = groupNear_[b.material];
            if (da != db) return da < db;
            // Two groups with the same nearest distance are split by address; without this their
            // draws would interleave by distance and break up the materials.
            return std::less<const Material*>()(a.material, b.material);
        }
        return a.distance < b.distance;
    });
}

}  // namespace pp
