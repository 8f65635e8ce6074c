/*
 * Holds the mesh, material and settings code that renderers share. A mesh can store a build
 * function with BuildLater and run it once, on the first Realize, while the recalculation methods
 * derive normals and bounds from its vertices and indices.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <mutex>

namespace pp {

void Mesh::BuildLater(std::function<void(Mesh&)> build) {
    build_ = std::move(build);
    pending_.store(static_cast<bool>(build_), std::memory_order_release);
}

void Mesh::Realize() const {
    if (!pending_.load(std::memory_order_acquire)) return;
    static std::mutex building;  // meshes are shared by every engine of the process
    std::lock_guard<std::mutex> lock(building);
    // Checked again under the lock, as another thread may have built the mesh during the wait. The
    // lock is not recursive, so a build must not realize another pending mesh.
    if (!pending_.load(std::memory_order_relaxed)) return;
    auto build = std::move(build_);
    build_ = nullptr;
    // The mesh was handed out as a shared, non-const mesh; only its making is deferred.
    build(const_cast<Mesh&>(*this));
    // Cleared last: a thread that reads false without the lock then sees the finished mesh.
    pending_.store(false, std::memory_order_release);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {lo, hi};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised, its length is twice the triangle's area, so larger triangles weigh
        // more in a shared vertex's normal.
        Vec3 n = (vertices[b] - vertices[a]).Cross(vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals)
        n = n.Normalized();
    MarkChanged();
}

Material& RendererMaterial::Own() {
    // The first call copies the shared material, so later edits leave its other users unchanged.
    if (!own_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        own_ = true;
    }
    return *material_;
}

RenderSettingsState& RenderSettings::Get() {
    static RenderSettingsState state;
    return state;
}

}  // namespace pp
