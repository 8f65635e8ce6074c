#pragma once
// What a player looks at to choose the pose: the slide value the front wall's hole or the front
// gate's frozen pose asks for. None when nothing is ahead or the run is not on.

#include <optional>

namespace pp {

std::optional<float> CurrentTargetSlide();

}  // namespace pp
