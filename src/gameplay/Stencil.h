#pragma once
// The component on the root of a wall template: which poses its hole fits, and its alternative
// decorations, one child group per environment.

#include <optional>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "gameplay/TransformPath.h"
#include "platform/scene/Component.h"

namespace pp {

class Transform;

struct ObstacleGroup {
    Transform* parent = nullptr;  // a child group (decor and obstacles) of the wall
    Environment environment = Environment::Home;
};

class Stencil : public Cloneable<Stencil> {
  public:
    std::vector<ObstacleGroup> obstacleGroups;
    std::vector<PlayerMode> poses;
    // The slide value the hole was cut for: the middle of the wall's pass window.
    float slideValue = 0.5f;

    Stencil() = default;
    // A clone's groups point at the clone's own children, found by their place under the root.
    Stencil(const Stencil& other);

    bool HasPose(PlayerMode mode) const;
    bool HasEnvironment(Environment environment) const;

    // Shows each group of `environment` and hides the others, in list order (a group listed
    // twice follows its last entry). Works on a template: its later instances carry the choice.
    void SetEnvironment(Environment environment);

  protected:
    void Awake() override;

  private:
    void ResolveGroups();

    // Set on a copy until its groups are pointed into its own hierarchy.
    std::vector<std::optional<TransformPath>> pendingGroupPaths_;
};

}  // namespace pp
