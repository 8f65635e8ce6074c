#pragma once
// The first catalogue of wall templates: plain panels, several per move, each carrying one
// decoration group per environment. Built once per engine as prototypes and cached; a new
// engine (a test, a fresh run) rebuilds them.

#include <string>
#include <vector>

#include "collections/Environment.h"
#include "gameplay/PlayerMode.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace pp {

class Engine;
class Stencil;

struct WallSize {
    float width = 3.0f;      // wider than the view across the track at the judging line
    float height = 2.6f;     // a little above a jump of a 1.75 m character
    float thickness = 0.2f;  // the face at local z 0, the back at +thickness
};

constexpr int kWallsPerMode = 4;

// Group child names, "Group_Home" ...
std::string ObstacleGroupName(Environment environment);
// "Wall_Flip_1" ... : the animation state name of the mode and the variant number from 1.
std::string WallTemplateName(PlayerMode mode, int variant);

// The wall templates of `engine`, in catalogue order (mode by mode, kWallsPerMode each), to put
// into StencilManager::stencils. The same engine gets the same templates back.
std::vector<Stencil*> BuildStencilCatalogue(Engine& engine);

}  // namespace pp
