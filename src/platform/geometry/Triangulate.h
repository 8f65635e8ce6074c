#pragma once
// Triangles over 2D outlines by ear clipping: a region with holes (each hole bridged to the
// outer loop first) or a plain polygon. The game's one triangulator: wall faces, gate prisms.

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

}  // namespace pp
