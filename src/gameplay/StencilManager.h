#pragma once
// The catalogue of wall templates, in authoring order, and which of them fit a pose.

#include <functional>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "platform/scene/Component.h"

namespace pp {

class Stencil;

class StencilManager : public Cloneable<StencilManager> {
  public:
    // Wall templates (the Stencil on each prototype root); entries may be null.
    std::vector<Stencil*> stencils;
    // Set by whoever fills `stencils` when a move's walls are finished only on demand: called
    // before a move's walls are handed out or instantiated.
    std::function<void(PlayerMode)> prepareMode;
    // Set with it: starts preparing, in the background, the moves a coming level may play.
    std::function<void()> prepareAhead;

    // Makes sure the walls of `mode` are complete (a no-op without a hook).
    void PrepareMode(PlayerMode mode) const;
    // PrepareMode for every pose of each wall.
    void PrepareWalls(const std::vector<Stencil*>& walls) const;
    // The moves a coming level may play, prepared in the background (a no-op without a hook).
    void PrepareAhead() const;

    // Present entries whose poses hold `mode` and that have a group for `environment`, in order.
    std::vector<Stencil*> GetStencilByModeAndEnvironment(PlayerMode mode,
                                                         Environment environment) const;
    // Present entries whose poses hold `mode`, in order.
    std::vector<Stencil*> GetStencilByMode(PlayerMode mode) const;
};

}  // namespace pp
