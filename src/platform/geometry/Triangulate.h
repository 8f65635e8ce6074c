#pragma once
// Triangles over 2D outlines. Ear clipping (a region with holes, each hole bridged to the outer
// loop first, or a plain polygon) gives the fewest triangles: wall faces, gate prisms. Trapezoids
// give triangles whose bounds keep to the outline: the faces rays are cast at.

#include <cstdint>
#include <vector>

#include "platform/geometry/Polygons.h"

namespace pp {

// Triangles over `region` (outer counter-clockwise, holes clockwise; fixed up if not), as
// indices into `points`, which receives the outer loop then each hole's points. The triangles
// run counter-clockwise. A loop that is not simple still gives triangles: where no ear is
// left, the least bad corner is cut.
std::vector<uint32_t> TriangulateRegion(const Region& region, std::vector<Vec2>& points);

// Triangles over a polygon without holes given either way round, as indices into `polygon`,
// counter-clockwise; empty for fewer than three points.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& polygon);

// Counter-clockwise triangles, three points each, over `region` (either winding, even-odd) cut
// in trapezoids: two edges of the outline facing each other across the inside bound each one,
// from where both are there to where one of them ends, so no triangle's bounds reach far past
// the outline. The loops must be simple and not cross one another.
std::vector<Vec2> TriangulateInTrapezoids(const Region& region);

}  // namespace pp
