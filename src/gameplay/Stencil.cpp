#include "gameplay/Stencil.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace pp {

bool Stencil::HasPose(PlayerMode mode) const {
    return std::find(poses.begin(), poses.end(), mode) != poses.end();
}

bool Stencil::HasEnvironment(Environment environment) const {
    return std::any_of(obstacleGroups.begin(), obstacleGroups.end(),
                       [&](const ObstacleGroup& g) { return g.environment == environment; });
}

void Stencil::SetEnvironment(Environment environment) {
    for (const ObstacleGroup& group : obstacleGroups)
        if (group.parent) group.parent->gameObject()->SetActive(group.environment == environment);
}

}  // namespace pp
