#pragma once
// The mini objective whose reward is a given skin's, as the skins screen asks for it.

#include <optional>
#include <string>

#include "scoring/Objective.h"

namespace pp {

class ObjectivesManager;

// The first objective of `objectives` whose reward is the skin reward of `skinName`; none when
// no objective unlocks that skin (or the scene has no objectives).
std::optional<Objective> FindObjectiveForSkin(const ObjectivesManager* objectives,
                                              const std::string& skinName);

}  // namespace pp
