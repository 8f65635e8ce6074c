#pragma once
// The component on the root of a wall template: which poses its hole fits, and its alternative
// decorations, one child group per environment.

#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Transform;

struct ObstacleGroup {
    ObjectPtr<Transform> parent;  // a child group (decor and obstacles) of the wall
    Environment environment = Environment::Home;
};

class Stencil : public Cloneable<Stencil> {
  public:
    std::vector<ObstacleGroup> obstacleGroups;
    std::vector<PlayerMode> poses;
    // The slide value the hole was cut for: the middle of the wall's pass window.
    float slideValue = 0.5f;

    bool HasPose(PlayerMode mode) const;
    bool HasEnvironment(Environment environment) const;

    // Shows each group of `environment` and hides the others, in list order (a group listed
    // twice follows its last entry). Works on a template: its later instances carry the choice.
    void SetEnvironment(Environment environment);
};

}  // namespace pp
