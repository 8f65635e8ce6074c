#pragma once
// A closed 2D outline in its object's local x/y plane: the shape a gate's collider is extruded
// from. Points go round the shape once, the last joined back to the first.

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pp {

class Outline2D : public Cloneable<Outline2D> {
  public:
    std::vector<Vec2> points;
};

}  // namespace pp
