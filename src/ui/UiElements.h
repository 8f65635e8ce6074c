#pragma once
// Building blocks of the interface panels, in reference-canvas units (1080 × 1920, y down).

#include <string>

#include "platform/math/Math.h"

namespace pp {

class GameObject;
class Text;
class Transform;

namespace ui {

// A bare element under `parent`, filling it until placed.
GameObject* Element(const char* name, Transform* parent);
// An element pinned to a point given from the top-left of its parent's span (`x` as a fraction
// across, `y` in units down), with a fixed size.
GameObject* Placed(const char* name, Transform* parent, float y, Vec2 size, float xFraction = 0.5f);
// An element stretched over its parent.
GameObject* Panel(const char* name, Transform* parent);
// White text on `go` with an outline, so it reads over the 3D scene.
Text* Label(GameObject* go, const std::string& text, float size, bool bold, float outline);

}  // namespace ui
}  // namespace pp
