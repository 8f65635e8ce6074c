#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace pp {
namespace {
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}
}  // namespace

float Canvas::ScaleFor(int windowWidth, int windowHeight) const {
    const float sw = referenceWidth > 0 ? windowWidth / referenceWidth : 1.0f;
    const float sh = referenceHeight > 0 ? windowHeight / referenceHeight : 1.0f;
    switch (scaleMode) {
        case CanvasScaleMode::MatchWidth:
            return sw;
        case CanvasScaleMode::MatchHeight:
            return sh;
        case CanvasScaleMode::Fit:
            break;
    }
    return std::min(sw, sh);
}

void Canvas::Awake() {
    // The pointer router runs after the input stage that applies this frame's events.
    UiSystem::Attach(gameObject()->engine());
}

void Canvas::OnEnable() {
    Registry().push_back(Handle<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Handle<Canvas>& h) { return !h || h.Get() == this; }),
            r.end());
}

void Canvas::ActiveCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (const Handle<Canvas>& h : Registry())
        if (Canvas* c = h.Get();
            c && &c->gameObject()->engine() == &engine && c->isActiveAndEnabled())
            out.push_back(c);
    // A handful of canvases: an insertion sort keeps equal orders as enabled, with no buffer
    // (std::stable_sort takes one from the heap).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

}  // namespace pp
