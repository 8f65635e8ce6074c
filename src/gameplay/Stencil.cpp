/*
 * Answers which poses and environments a wall template has and switches its decoration groups,
 * laying out a waiting group's obstacles once, when it is first shown or when all are asked for.
 */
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

namespace {
void Furnish(ObstacleGroup& group, const std::function<void(const ObstacleGroup&)>& furnish) {
    if (group.furnished || !group.parent) return;
    // Marked before the call, so a callback that leads back here finds the group done; with no
    // callback set it counts as done too.
    group.furnished = true;
    if (furnish) furnish(group);
}
}  // namespace

void Stencil::SetEnvironment(Environment environment) {
    for (ObstacleGroup& group : obstacleGroups) {
        if (!group.parent) continue;
        const bool shown = group.environment == environment;
        if (shown) Furnish(group, furnish);
        group.parent->gameObject()->SetActive(shown);
    }
}

void Stencil::FurnishAll() {
    for (ObstacleGroup& group : obstacleGroups)
        Furnish(group, furnish);
}

}  // namespace pp
