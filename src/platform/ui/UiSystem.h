#pragma once
// The interface's frame work: lays a canvas out in window pixels (a walk shared by drawing and
// pointer routing) and, at the input stage, routes each press to the topmost target under it:
// buttons, pointer-down areas, scroll views, text fields and images marked as targets. A press
// that starts on a target is claimed (Input::ClaimPointer), so the game behind ignores it.

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Canvas;
class Engine;
class GameObject;
class ScrollView;
class TextInput;

struct UiNode {
    GameObject* object = nullptr;
    UiRect rect;              // window pixels, local scale applied
    float pixelsPerUnit = 1;  // window pixels per canvas unit, local scales included
    float canvasScale = 1;    // the canvas's own scale (text renders at this)
    Color tint{1, 1, 1, 1};   // inherited from pressed or disabled buttons
    bool clipped = false;
    UiRect clip;  // window pixels, when clipped
};

// Visits the canvas's active elements in drawing order (parents before children, later
// siblings over earlier ones), arranging layouts and scroll views on the way.
void WalkCanvas(Canvas& canvas, int windowWidth, int windowHeight,
                const std::function<void(const UiNode&)>& visit);

bool Contains(const UiRect& r, Vec2 p);

// Where `element` is drawn in a `windowWidth` × `windowHeight` window (local scales applied):
// false when it is not shown under an active canvas.
bool ElementRectInWindow(const GameObject& element, int windowWidth, int windowHeight, UiRect& out);

class UiSystem {
  public:
    // Hooks the pointer router onto `engine`'s input stage (once; it goes with the engine).
    static void Attach(Engine& engine);
    // The router's step: reads this frame's pointer state; called by the hook.
    void Route(Engine& engine);

  private:
    struct Guard;
    GameObject* TopmostTarget(Engine& engine, Vec2 p, int w, int h) const;

    Handle<GameObject> pressed_;
    Handle<ScrollView> scroll_;
    Handle<TextInput> focused_;
    Vec2 pressAt_{};
    float scrollAtPress_ = 0;
    float unitsPerPixel_ = 1;
    bool dragging_ = false;
    mutable std::vector<Canvas*> canvases_;  // scratch of the hit test, kept between touches
};

}  // namespace pp
