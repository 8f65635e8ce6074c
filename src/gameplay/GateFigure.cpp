/*
 * Merges posed renderers into one mesh per material. The material list fixes the result's order:
 * mesh i holds the pieces drawn with material i, so the same list has to be used for baking and
 * for drawing. FigureMaterials and the character form of BakeFigure both gather through
 * FigurePieces, so they agree on which pieces count. Vertices are copied out at the moment of the
 * call, so the pose must be set before baking.
 */
#include "gameplay/GateFigure.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp {
std::vector<MeshRenderer*> FigurePieces(const Transform& character) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : character.gameObject()->GetComponentsInChildren<MeshRenderer>(false))
        if (r->mesh() && r->sharedMaterial()) out.push_back(r);
    return out;
}

std::vector<MaterialRef> FigureMaterials(const std::vector<const Transform*>& characters) {
    std::vector<MaterialRef> materials;
    for (const Transform* c : characters)
        for (MeshRenderer* r : FigurePieces(*c))
            if (std::find(materials.begin(), materials.end(), r->sharedMaterial()) ==
                materials.end())
                materials.push_back(r->sharedMaterial());
    return materials;
}

std::vector<MeshRef> BakeFigure(const std::vector<const Transform*>& characters,
                                const Transform& frame, const std::vector<MaterialRef>& materials) {
    std::vector<MeshRenderer*> pieces;
    for (const Transform* c : characters)
        for (MeshRenderer* r : FigurePieces(*c))
            pieces.push_back(r);
    return BakeFigure(pieces, frame, materials);
}

std::vector<MeshRef> BakeFigure(const std::vector<MeshRenderer*>& pieces, const Transform& frame,
                                const std::vector<MaterialRef>& materials) {
    std::vector<MeshRef> meshes;
    for (size_t i = 0; i < materials.size(); ++i) {
        meshes.push_back(std::make_shared<Mesh>());
        meshes.back()->name = "GateFigure";
    }
    // The frame (the rig's player) has no scale: its inverse is the turn back after the move.
    const Mat4 toFrame = Mat4::TRS({}, frame.rotation().Inverse(), Vec3::One()) *
                         Mat4::TRS(frame.position() * -1.0f, Quat::Identity(), Vec3::One());
    for (MeshRenderer* r : pieces) {
        const auto slot = std::find(materials.begin(), materials.end(), r->sharedMaterial());
        // A piece whose material is not in the list is left out of the bake without a message.
        if (slot == materials.end()) continue;
        Mesh& out = *meshes[static_cast<size_t>(slot - materials.begin())];
        const Mesh& piece = *r->mesh();
        // The rig has no scale of its own, so a normal turns as the piece does.
        const Mat4 m = toFrame * r->transform().localToWorldMatrix();
        // Taken before the piece's vertices are appended, because its indices count from its own
        // first vertex: with 24 vertices already merged, index 2 becomes 26.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (const Vec3& v : piece.vertices)
            out.vertices.push_back(m.TransformPoint(v));
        // Missing normals are filled with +z, so the mesh keeps one normal per vertex.
        for (size_t k = 0; k < piece.vertices.size(); ++k)
            out.normals.push_back(k < piece.normals.size()
                                      ? m.TransformVector(piece.normals[k]).Normalized()
                                      : Vec3{0, 0, 1});
        // Colors stay empty until a piece brings some; the vertices merged earlier are then filled
        // in white. Ten uncolored vertices followed by a colored piece of four give 10 white
        // entries plus 4, matching the 14 vertices.
        if (!piece.colors.empty() || !out.colors.empty()) {
            out.colors.resize(base, Color{1, 1, 1, 1});
            for (size_t k = 0; k < piece.vertices.size(); ++k)
                out.colors.push_back(k < piece.colors.size() ? piece.colors[k] : Color{1, 1, 1, 1});
        }
        for (uint32_t index : piece.indices)
            out.indices.push_back(base + index);
    }
    for (const MeshRef& mesh : meshes) {
        if (!mesh->colors.empty()) mesh->colors.resize(mesh->vertices.size(), Color{1, 1, 1, 1});
        mesh->RecalculateBounds();
    }
    return meshes;
}

}  // namespace pp
