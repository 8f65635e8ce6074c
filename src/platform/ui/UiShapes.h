#pragma once
// Shapes rasterized once on the CPU into interface images (white, anti-aliased edges), to be
// tinted by an Image's colour. Each is sized at once and painted when its pixels are first read.

#include <array>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace pp {

UiImageRef MakeRoundedRect(int width, int height, float radius);
// One rounded rectangle per size for the program run, for interfaces built again with every
// scene load; never edit its pixels.
const UiImageRef& SharedRoundedRect(int width, int height, float radius);
UiImageRef MakeCircle(int diameter);
// A ring: a circle's outline of the given thickness.
UiImageRef MakeRing(int diameter, float thickness);
// A five-pointed star, one point up; `innerRatio` sets how deep the notches between points go.
UiImageRef MakeStar(int diameter, float innerRatio = 0.5f);
// A standing figure, head over shoulders, filling a square: a stand-in for a character's picture.
UiImageRef MakeFigure(int size);
// A play sign: a triangle pointing right inside a ring.
UiImageRef MakePlaySign(int size);
// A padlock filling a square: shackle over a rounded body.
UiImageRef MakePadlock(int size);

// A flat-coloured triangle of a picture drawn in code, its corners in units of the picture
// (0..1 across, 0..1 down).
struct UiFacet {
    std::array<Vec2, 3> corners;
    Color color;
};
// A picture of coloured triangles (the first one under a point wins) on a clear ground, with
// soft edges; painted when its pixels are first read.
UiImageRef MakeFacetPicture(int width, int height, std::vector<UiFacet> facets);
// The two triangles of the rectangle from `min` to `max` (units of the picture).
void AddFacetRect(std::vector<UiFacet>& facets, Vec2 min, Vec2 max, Color color);

}  // namespace pp
