#include "gameplay/WallLayer.h"

#include "obstacles/ObstacleParts.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

void SetObstacleLayers(Transform& t, int layer) {
    for (Transform* child : t.children()) {
        GameObject& go = *child->gameObject();
        // Hidden groups (the other environments' decor) are not in the physics world.
        if (!go.activeSelf()) continue;
        if (IsObstacleSurface(go)) go.SetLayer(layer);
        SetObstacleLayers(*child, layer);
    }
}

}  // namespace

void SetWallLayer(GameObject& wall, int layer) {
    wall.SetLayer(layer);
    SetObstacleLayers(wall.transform(), layer);
}

}  // namespace pp
