#pragma once
// The 2D outline of posed characters seen along +z: the convex hull of their body parts'
// boxes, in the local x/y plane of a frame (the gate). A convex hull is always a simple polygon,
// which the extrusion into a collider needs.

#include <vector>

#include "platform/math/Math.h"

namespace pp {

class ReworkedEndLevelStencil;
class Transform;

// The hull of every shown mesh under `characters`, counter-clockwise, in `frame`'s x/y plane.
std::vector<Vec2> SilhouetteOutline(const Transform& characters, const Transform& frame);
// Gives the gate's two outline renderers a thin band along the left and right halves of the
// outline (split at x = 0).
void ShapeGateOutline(ReworkedEndLevelStencil& gate, const std::vector<Vec2>& outline);

}  // namespace pp
