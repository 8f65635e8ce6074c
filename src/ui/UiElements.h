#pragma once
// Building blocks of the interface panels, in reference-canvas units (1080 × 1920, y down).

#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UiDrawList.h"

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
// A pill of `size` (rounded to half its height), made once per size and shared.
const UiImageRef& PillShape(Vec2 size);
// A pressable pill of `color` at `y` with a soft shadow under it; the button is on the returned
// object, and its labels go under it.
GameObject* PillButton(const char* name, Transform* parent, float y, Vec2 size, Color color);

}  // namespace ui
}  // namespace pp
