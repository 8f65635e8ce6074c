/*
 * Finds the smashable obstacle behind what a ray met, trying the object itself first and then the
 * obstacle its part points to.
 */
#include "obstacles/ObstacleParts.h"

#include "obstacles/HittableChild.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ICollided.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

ICollided* ObstacleOf(const Collider* collider) {
    GameObject* go = collider ? collider->gameObject() : nullptr;
    if (!go) return nullptr;
    if (auto* obstacle = go->GetComponent<ICollided>()) return obstacle;
    // A part whose link is empty gives nullptr here, although IsObstacleSurface still answers true
    // for it.
    if (auto* part = go->GetComponent<HittableChild>()) return part->hittableObstacle.get();
    return nullptr;
}

bool IsObstacleSurface(const GameObject& object) {
    return object.GetComponent<ICollided>() || object.GetComponent<HittableChild>();
}

}  // namespace pp
