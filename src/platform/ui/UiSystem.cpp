/*
 * Lays out canvas trees for a window and routes pointer and keyboard input to their elements.
 * WalkCanvas starts at the window's rectangle and Visit goes down depth first, deriving each
 * node's rectangle, tint, scale and clip from its parent's. Hit tests and rectangle queries use
 * this same walk as drawing, so elements are hit where they are shown. Attach hooks Route into the
 * engine's input stage, and Route keeps the pressed element, scroll view and focused field between
 * frames.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/VerticalLayout.h"

namespace pp {
namespace {

UiSystem* g_system = nullptr;
Engine* g_engine = nullptr;

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Rectangles that do not meet get size 0, not a negative one: spans 0..10 and 20..30 give x0
    // 20, x1 10 and width 0, which contains no point.
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Visit(GameObject* go, const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
    // An inactive object hides its whole subtree, since its children are not visited either.
    if (!go->activeSelf()) return;
    UiNode node = parent;
    node.object = go;
    // Runs before this rectangle and the children's are computed, so that what it sets counts in
    // the same walk.
    if (auto* layout = go->GetComponent<VerticalLayout>()) layout->Arrange();
    // Without a RectTransform the node keeps its parent's rectangle, copied above.
    if (RectTransform* rt = go->GetComponent<RectTransform>())
        node.rect = rt->Compute(parent.rect, parent.pixelsPerUnit);
    float scale = go->transform().localScale().x;
    float scaleY = go->transform().localScale().y;
    const Button* button = go->GetComponent<Button>();
    if (button && button->isActiveAndEnabled()) {
        node.tint = Mul(node.tint, button->CurrentTint());
        scale *= button->CurrentScale();
        scaleY *= button->CurrentScale();
    }
    if (scale != 1 || scaleY != 1) {
        const Vec2 pivot = [&] {
            const RectTransform* rt = go->GetComponent<RectTransform>();
            return rt ? rt->pivot : Vec2{0.5f, 0.5f};
        }();
        // Scales around the pivot, which stays in place: x 100, width 200, pivot 0.5 and scale 1.1
        // give px 200, width 220 and x 90, so both sides grow by 10.
        const float px = node.rect.x + node.rect.w * pivot.x;
        const float py = node.rect.y + node.rect.h * pivot.y;
        node.rect.w *= scale;
        node.rect.h *= scaleY;
        node.rect.x = px - node.rect.w * pivot.x;
        node.rect.y = py - node.rect.h * pivot.y;
        // Uneven scales are averaged geometrically, 4 and 1 giving 2; fabs keeps the root real for
        // a mirrored element.
        node.pixelsPerUnit *= std::sqrt(std::fabs(scale * scaleY));
    }
    if (auto* view = go->GetComponent<ScrollView>()) {
        // Keeps the scroll in range as the content changes (or at its normalized place).
        view->SetViewportHeight(node.rect.h / node.pixelsPerUnit);
    }
    // Parents are visited before their children and siblings in order, which makes the walk run
    // from back to front.
    visit(node);
    UiNode childParent = node;
    if (go->GetComponent<ScrollView>()) {
        // Only descendants are cut to the view; its own node keeps the clip it inherited. A view
        // inside another clips to the overlap of both.
        childParent.clip = node.clipped ? Intersect(node.clip, node.rect) : node.rect;
        childParent.clipped = true;
    }
    for (Transform* child : go->transform().children())
        Visit(child->gameObject(), childParent, visit);
}

bool IsTarget(const GameObject* go) {
    auto on = [](const Component* c) { return c && c->isActiveAndEnabled(); };
    if (on(go->GetComponent<Button>()) || on(go->GetComponent<PointerDownArea>()) ||
        on(go->GetComponent<ScrollView>()) || on(go->GetComponent<TextInput>()))
        return true;
    // A picture blocks the pointer only when it asks to; other elements let it through to what
    // lies behind.
    const Image* image = go->GetComponent<Image>();
    return on(image) && image->raycastTarget;
}

}  // namespace

bool Contains(const UiRect& r, Vec2 p) {
    // The right and bottom edges are excluded, so of two elements that share an edge at 100, a
    // point at 100 hits only the second.
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

void WalkCanvas(Canvas& canvas, int windowWidth, int windowHeight,
                const std::function<void(const UiNode&)>& visit) {
    UiNode root;
    // Both start equal, but only pixelsPerUnit follows element scales down the tree. Their ratio
    // is therefore the scale accumulated from those elements.
    root.canvasScale = root.pixelsPerUnit = canvas.ScaleFor(windowWidth, windowHeight);
    root.rect = {0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    Visit(canvas.gameObject(), root, visit);
}

// Returns false and leaves `out` alone when the element is not reached, for example under an
// inactive parent. The rectangle includes scaling but is not cut to scroll views.
bool ElementRectInWindow(const GameObject& element, int windowWidth, int windowHeight,
                         UiRect& out) {
    Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    bool found = false;
    WalkCanvas(*canvas, windowWidth, windowHeight, [&](const UiNode& n) {
        if (n.object != &element) return;
        out = n.rect;
        found = true;
    });
    return found;
}

// Owns the system through the hook that captures it: when the last copy of the hook goes, the
// system is deleted. The globals are cleared only if they still name this system, as attaching
// another engine may have replaced them.
struct UiSystem::Guard {
    UiSystem* system = nullptr;
    ~Guard() {
        if (g_system == system) {
            g_system = nullptr;
            g_engine = nullptr;
        }
        delete system;
    }
};

void UiSystem::Attach(Engine& engine) {
    // A second hook on the same engine would route the same input twice.
    if (g_system && g_engine == &engine) return;
    auto guard = std::make_shared<Guard>();
    guard->system = new UiSystem();
    g_system = guard->system;
    g_engine = &engine;
    UiSystem* s = g_system;
    Engine* e = &engine;
    engine.AddHook(FrameStage::Input, [s, e, guard](float) { s->Route(*e); });
}

GameObject* UiSystem::TopmostTarget(Engine& engine, Vec2 p, int w, int h) const {
    GameObject* top = nullptr;
    Canvas::ActiveCanvases(engine, canvases_);
    for (Canvas* canvas : canvases_)
        WalkCanvas(*canvas, w, h, [&](const UiNode& n) {
            // The clip is tested as well, so a row scrolled out of its view cannot be hit where it
            // is not drawn.
            if (!Contains(n.rect, p) || (n.clipped && !Contains(n.clip, p))) return;
            if (IsTarget(n.object)) top = n.object;  // later in the walk is drawn on top
        });
    return top;
}

// Press, hold and release are handled in that order, so a press and release within one frame still
// make a click. Keys come last and reach a field focused in this same frame.
void UiSystem::Route(Engine& engine) {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    const Vec2 p = Input::pointerPosition();

    if (Input::GetPointerDown()) {
        // A press whose release was not handled is undone here, so its button does not stay down.
        if (Button* b = pressed_ ? pressed_->GetComponent<Button>() : nullptr) b->SetPressed(false);
        pressed_.Reset();
        scroll_.Reset();
        dragging_ = false;
        GameObject* target = TopmostTarget(engine, p, w, h);
        TextInput* field = target ? target->GetComponent<TextInput>() : nullptr;
        // Pressing anything but the focused field, empty space included, ends its editing;
        // pressing the field again does not.
        if (TextInput* old = focused_.Get(); old && old != field) old->EndEdit();
        focused_.Reset();
        if (target) {
            pressed_ = Handle<GameObject>(target);
            pressAt_ = p;
            auto* area = target->GetComponent<PointerDownArea>();
            // An area can leave the pointer unclaimed; a press on any other target claims it.
            if (!area || area->claimPointer) Input::ClaimPointer();
            if (Button* b = target->GetComponent<Button>()) b->SetPressed(true);
            if (field) {
                field->Focus();
                focused_ = Handle<TextInput>(field);
            }
            if (ScrollView* view = target->GetComponentInParent<ScrollView>()) {
                scroll_ = Handle<ScrollView>(view);
                scrollAtPress_ = view->scroll();
                const Canvas* canvas = target->GetComponentInParent<Canvas>();
                unitsPerPixel_ = canvas ? 1.0f / canvas->ScaleFor(w, h) : 1.0f;
            }
            // Raised after the press state is set up. The check matters because the object may
            // have been hit through another component while its area is off.
            if (area && area->isActiveAndEnabled()) area->onPointerDown.Raise(p);
        }
    }

    if (Input::GetPointer() && pressed_) {
        if (ScrollView* view = scroll_.Get()) {
            // Measured from the press, not added up per frame. At canvas scale 2, moving 30 pixels
            // down gives dy 15; with a threshold of 10 that is a drag, and a scroll of 40 at the
            // press becomes 25.
            const float dy = (p.y - pressAt_.y) * unitsPerPixel_;
            if (!dragging_ && std::fabs(dy) >= view->dragThreshold) {
                dragging_ = true;  // a drag, not a click
                if (Button* b = pressed_->GetComponent<Button>()) b->SetPressed(false);
            }
            if (dragging_) view->SetScroll(scrollAtPress_ - dy);
        }
    }

    if (Input::GetPointerUp() && pressed_) {
        GameObject* target = pressed_.Get();
        Button* b = target->GetComponent<Button>();
        // Read before the state is cleared. A drag has already released the button, so this is
        // false after one.
        const bool wasPressed = b && b->isPressed();
        if (b) b->SetPressed(false);
        // A click needs the release over the element that was pressed, so sliding off a button
        // cancels it.
        if (wasPressed && !dragging_ && TopmostTarget(engine, p, w, h) == target) b->Click();
        pressed_.Reset();
        scroll_.Reset();
        dragging_ = false;
    }

    if (TextInput* field = focused_.Get()) {
        // A field may be disabled or lose focus by other means than a press; it then gets no more
        // keys.
        if (!field->isActiveAndEnabled() || !field->focused()) {
            focused_.Reset();
        } else {
            // Typed text goes in before Return ends the edit, so letters arriving in the same
            // frame as Return are not lost.
            if (!Input::typedText().empty()) field->Type(Input::typedText());
            if (Input::GetKeyDown(Key::Backspace)) field->Backspace();
            if (Input::GetKeyDown(Key::Return)) {
                field->EndEdit();
                focused_.Reset();
            }
        }
    }
}

}  // namespace pp
