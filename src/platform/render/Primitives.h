#pragma once
// Procedural meshes the content builders share.

#include "platform/render/Mesh.h"

namespace pp {

// An axis-aligned box between two corners, one quad per face so every face is flat-shaded.
MeshRef MakeBoxMesh(Vec3 min, Vec3 max);

// A capsule `height` long end to end (caps included, never shorter than 2 x radius) along `axis`
// (0 = x, 1 = y, 2 = z) around `center`, smooth-shaded. `scale` squashes it afterwards (a flat
// torso, a wide pelvis) and `segments` sets the roundness (around and from cap to equator x 2).
MeshRef MakeCapsuleMesh(Vec3 center, float radius, float height, int axis = 1,
                        Vec3 scale = Vec3::One(), int segments = 10);
// A sphere, or an ellipsoid through `scale`.
MeshRef MakeSphereMesh(Vec3 center, float radius, Vec3 scale = Vec3::One(), int segments = 10);

}  // namespace pp
