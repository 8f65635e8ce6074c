#pragma once
// The result of one pass test: against a wall, whether a body ray met it and which obstacles the
// rays met; at an end gate, whether the slide value is inside the gate's window.

#include <array>
#include <cstddef>

namespace pp {

class ICollided;

struct Collisions {
    static constexpr std::size_t kObstacleSlots = 4;

    bool hitWall = false;           // a wall: a body ray met the wall itself
    bool insideGateWindow = false;  // a gate: the slide value is within its window
    bool collidedWithHittable = false;
    // Distinct obstacles met in the step, in the order first met; the rest stay null.
    std::array<ICollided*, kObstacleSlots> dropableObjects{};
};

}  // namespace pp
