#pragma once
// The frozen pose on a gate drawn as one mesh per material: the body parts of the posed
// characters merged in the frame of their player, so a gate copies a handful of renderers
// instead of two characters' bones and pieces, and gates of one pose share the meshes.

#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pp {

class Transform;

class MeshRenderer;

// Every renderer with a mesh and a material under `character` (a prototype's pieces count as
// shown).
std::vector<MeshRenderer*> FigurePieces(const Transform& character);

// The meshes of `pieces` merged by material, one mesh for each of `materials` (empty where none
// has it), with positions and normals in `frame`'s space.
std::vector<MeshRef> BakeFigure(const std::vector<MeshRenderer*>& pieces, const Transform& frame,
                                const std::vector<MaterialRef>& materials);
// The same for every piece under `characters`.
std::vector<MeshRef> BakeFigure(const std::vector<const Transform*>& characters,
                                const Transform& frame, const std::vector<MaterialRef>& materials);

// The materials of the meshes under `characters`, each once, in the order met.
std::vector<MaterialRef> FigureMaterials(const std::vector<const Transform*>& characters);

}  // namespace pp
