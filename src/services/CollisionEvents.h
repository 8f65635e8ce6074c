#pragma once
// What happened to the walls and obstacles of the level that just ended, for analytics.

#include <cstdint>
#include <string>

namespace pp {

struct CollisionEvents {
    int32_t hittableCollidedCount = 0;  // hittable obstacles the character crashed into
    std::string obstacleLostName;       // name of the wall at which the level ended
    int32_t obstaclePassedCount = 0;    // walls passed cleanly

    friend bool operator==(const CollisionEvents&, const CollisionEvents&) = default;
};

}  // namespace pp
