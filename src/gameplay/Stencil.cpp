#include "gameplay/Stencil.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace pp {

Stencil::Stencil(const Stencil& other)
    : Cloneable(other),
      obstacleGroups(other.obstacleGroups),
      poses(other.poses),
      slideValue(other.slideValue) {
    // The copy must never point into the original's tree: record each group's place under the
    // original's root and resolve it against our own root once we are attached.
    const Transform* originalRoot = other.gameObject() ? &other.transform() : nullptr;
    pendingGroupPaths_.resize(obstacleGroups.size());
    for (size_t i = 0; i < obstacleGroups.size(); ++i) {
        if (i < other.pendingGroupPaths_.size() && other.pendingGroupPaths_[i]) {
            pendingGroupPaths_[i] = other.pendingGroupPaths_[i];
        } else if (originalRoot) {
            pendingGroupPaths_[i] = PathUnder(*originalRoot, obstacleGroups[i].parent);
        }
        if (pendingGroupPaths_[i]) obstacleGroups[i].parent = nullptr;
    }
}

void Stencil::Awake() {
    ResolveGroups();
}

void Stencil::ResolveGroups() {
    if (pendingGroupPaths_.empty() || !gameObject()) return;
    for (size_t i = 0; i < pendingGroupPaths_.size() && i < obstacleGroups.size(); ++i)
        if (pendingGroupPaths_[i])
            obstacleGroups[i].parent = ResolvePath(transform(), *pendingGroupPaths_[i]);
    pendingGroupPaths_.clear();
}

bool Stencil::HasPose(PlayerMode mode) const {
    return std::find(poses.begin(), poses.end(), mode) != poses.end();
}

bool Stencil::HasEnvironment(Environment environment) const {
    return std::any_of(obstacleGroups.begin(), obstacleGroups.end(),
                       [&](const ObstacleGroup& g) { return g.environment == environment; });
}

void Stencil::SetEnvironment(Environment environment) {
    ResolveGroups();  // an instance not yet awoken still carries its original's places
    for (const ObstacleGroup& group : obstacleGroups)
        if (group.parent) group.parent->gameObject()->SetActive(group.environment == environment);
}

}  // namespace pp
