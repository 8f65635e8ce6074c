#include "gameplay/StencilManager.h"

#include "gameplay/Stencil.h"

namespace pp {

std::vector<Stencil*> StencilManager::GetStencilByModeAndEnvironment(
    PlayerMode mode, Environment environment) const {
    std::vector<Stencil*> out;
    for (Stencil* s : stencils)
        if (s && s->HasPose(mode) && s->HasEnvironment(environment)) out.push_back(s);
    return out;
}

std::vector<Stencil*> StencilManager::GetStencilByMode(PlayerMode mode) const {
    std::vector<Stencil*> out;
    for (Stencil* s : stencils)
        if (s && s->HasPose(mode)) out.push_back(s);
    return out;
}

}  // namespace pp
