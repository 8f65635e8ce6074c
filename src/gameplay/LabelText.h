#pragma once
// A text shown in the world (a gate's "x3"). Game logic only writes `text`; the renderer draws it
// (see WorldText).

#include "platform/render/WorldText.h"

namespace pp {

class LabelText : public Cloneable<LabelText, WorldText> {};

}  // namespace pp
