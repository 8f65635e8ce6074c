#pragma once
// The 2D outline of posed characters seen along +z: the convex hull of their body parts'
// boxes, in the local x/y plane of a frame (the gate). A convex hull is always a simple polygon,
// which the extrusion into a collider needs.

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace pp {

class MeshRenderer;
class ReworkedEndLevelStencil;
class Transform;

// The hull of every shown mesh under `characters`, counter-clockwise, in `frame`'s x/y plane.
std::vector<Vec2> SilhouetteOutline(const Transform& characters, const Transform& frame);
// The same over several characters' meshes (a prototype's count as shown).
std::vector<Vec2> SilhouetteOutline(const std::vector<const Transform*>& characters,
                                    const Transform& frame);
// The same over the meshes of `pieces`.
std::vector<Vec2> SilhouetteOutline(const std::vector<MeshRenderer*>& pieces,
                                    const Transform& frame);
// A thin band along the left (x < 0) or the right half of the outline: a gate's rim.
MeshRef GateRimHalf(const std::vector<Vec2>& outline, bool left);
// Gives the gate's two outline renderers the rim halves.
void ShapeGateOutline(ReworkedEndLevelStencil& gate, MeshRef left, MeshRef right);
void ShapeGateOutline(ReworkedEndLevelStencil& gate, const std::vector<Vec2>& outline);

}  // namespace pp
