#include "gameplay/WallLayer.h"

#include "gameplay/GameLayers.h"
#include "obstacles/ObstacleParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// Calls `f` on every shown obstacle surface at or below `go`. Hidden groups (the other
// environments' decor) are left alone: they are out of the physics world anyway.
template <class F>
void ForEachSurface(GameObject& go, F&& f) {
    if (!go.activeSelf()) return;
    if (IsObstacleSurface(go)) f(go);
    for (Transform* child : go.transform().children())
        ForEachSurface(*child->gameObject(), f);
}

template <class T>
void Switch(GameObject& go, bool on) {
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get())) t->SetEnabled(on);
}

}  // namespace

void SetWallLayer(GameObject& wall, int layer) {
    wall.SetLayer(layer);
    const bool inPlay = layer == kStencilLayer;
    // Bodies come in before the colliders that join them, and leave after them, so no collider
    // stands alone in between.
    if (inPlay) {
        ForEachSurface(wall, [&](GameObject& go) {
            go.SetLayer(layer);
            Switch<Rigidbody>(go, true);
        });
        ForEachSurface(wall, [](GameObject& go) { Switch<Collider>(go, true); });
    } else {
        ForEachSurface(wall, [&](GameObject& go) {
            go.SetLayer(layer);
            Switch<Collider>(go, false);
        });
        ForEachSurface(wall, [](GameObject& go) { Switch<Rigidbody>(go, false); });
    }
}

}  // namespace pp
