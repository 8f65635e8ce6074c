#pragma once
// Boolean operations and offsetting of 2D outlines (backend: Clipper). Outlines are closed
// loops of points in metres; an outer loop runs counter-clockwise, a hole clockwise.

#include <vector>

#include "platform/math/Math.h"

namespace pp {

using Outline = std::vector<Vec2>;

struct Region {
    Outline outer;
    std::vector<Outline> holes;
};

// Unions the loops (outer loops counter-clockwise, holes clockwise) and grows the result by
// `delta` with rounded corners; `arcTolerance` is the largest gap between an arc and its chord.
// Enclosed gaps are kept as the regions' holes.
std::vector<Region> GrowOutlines(const std::vector<Outline>& loops, float delta,
                                 float arcTolerance);

// The parts of `subject` outside every outline of `cut`.
std::vector<Region> Subtract(const std::vector<Outline>& subject, const std::vector<Outline>& cut);

// The parts of `subject` inside `clip`.
std::vector<Region> Intersect(const std::vector<Outline>& subject,
                              const std::vector<Outline>& clip);

// Drops points closer than `distance` to the line through their neighbours.
void CleanOutline(Outline& outline, float distance);

// Signed area: positive for a counter-clockwise loop.
float SignedArea(const Outline& outline);

}  // namespace pp
