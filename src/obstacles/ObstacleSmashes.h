#pragma once
// Class-wide: raised once per obstacle, the first time it is smashed, whatever smashed it (a
// hit, a fever, a bonus level's perfect passage). The autoplay counts a level's smashes by it.

#include "platform/scene/Event.h"

namespace pp {

inline Event<> OnObstacleSmashed;

}  // namespace pp
