#pragma once
// Procedural meshes the content builders share.

#include "platform/render/Mesh.h"

namespace pp {

// An axis-aligned box between two corners, one quad per face so every face is flat-shaded.
MeshRef MakeBoxMesh(Vec3 min, Vec3 max);

}  // namespace pp
