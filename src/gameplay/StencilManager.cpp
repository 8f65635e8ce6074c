/*
 * Looks up the wall templates that fit a pose, running the optional preparation hook for that pose
 * before the search, so the filter sees walls as the hook leaves them. Results keep catalogue
 * order, point at the catalogue's own entries and may be empty.
 */
#include "gameplay/StencilManager.h"

#include "gameplay/Stencil.h"

namespace pp {

void StencilManager::PrepareMode(PlayerMode mode) const {
    if (prepareMode) prepareMode(mode);
}

void StencilManager::PrepareAhead() const {
    if (prepareAhead) prepareAhead();
}

void StencilManager::PrepareWalls(const std::vector<Stencil*>& walls) const {
    if (!prepareMode) return;
    // A pose shared by several walls reaches the hook once per wall, so the hook must tolerate
    // repeats.
    for (const Stencil* s : walls)
        if (s)
            for (PlayerMode mode : s->poses)
                prepareMode(mode);
}

std::vector<Stencil*> StencilManager::GetStencilByModeAndEnvironment(
    PlayerMode mode, Environment environment) const {
    PrepareMode(mode);
    std::vector<Stencil*> out;
    for (Stencil* s : stencils)
        if (s && s->HasPose(mode) && s->HasEnvironment(environment)) out.push_back(s);
    return out;
}

std::vector<Stencil*> StencilManager::GetStencilByMode(PlayerMode mode) const {
    PrepareMode(mode);
    std::vector<Stencil*> out;
    for (Stencil* s : stencils)
        if (s && s->HasPose(mode)) out.push_back(s);
    return out;
}

}  // namespace pp
