#pragma once
// The result of one pass test. On walls `collided` means a body ray met the wall; at the end
// gates it means the slide value is inside the gate's window.

#include <array>
#include <cstddef>

namespace pp {

class ICollided;

struct Collisions {
    static constexpr std::size_t kObstacleSlots = 4;

    bool collided = false;
    bool collidedWithHittable = false;
    // Distinct obstacles met in the step, in the order first met; the rest stay null.
    std::array<ICollided*, kObstacleSlots> dropableObjects{};
};

}  // namespace pp
