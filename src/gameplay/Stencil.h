#pragma once
// The component on the root of a wall template: which poses its hole fits, and its alternative
// decorations, one child group per environment.

#include <functional>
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
    bool furnished = true;  // false while its obstacles wait for `Stencil::furnish`
};

class Stencil : public Cloneable<Stencil> {
  public:
    std::vector<ObstacleGroup> obstacleGroups;
    std::vector<PlayerMode> poses;
    // The slide value the hole was cut for: the middle of the wall's pass window.
    float slideValue = 0.5f;

    bool HasPose(PlayerMode mode) const;
    bool HasEnvironment(Environment environment) const;

    // Lays out a group's obstacles, the first time the group is shown: a level shows one
    // environment, so the obstacles of the others (their models, a person's rig) are never made
    // in a run that does not go there. Set by the catalogue with the wall's hole.
    std::function<void(const ObstacleGroup&)> furnish;

    // Shows each group of `environment` and hides the others, in list order (a group listed
    // twice follows its last entry), first furnishing a shown group that waits. Works on a
    // template: its later instances carry the choice and the obstacles.
    void SetEnvironment(Environment environment);
    // Furnishes every group now (what looks at all of them: tests, the obstacle sheet).
    void FurnishAll();
};

}  // namespace pp
