#include "obstacles/HittableChild.h"

#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleParts.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

void HittableChild::Awake() {
    if (InTemplate(hittableObstacle)) hittableObstacle = nullptr;
    if (hittableObstacle) return;
    hittableObstacle = gameObject()->GetComponentInParent<HittableObstacle>();
    if (!hittableObstacle)
        Log::Error("HittableChild on \"{}\": no HittableObstacle on it or above it",
                   gameObject()->name());
}

void HittableChild::OnTriggerEnter(Collider* other) {
    if (!other || !IsPartOfPlayer(other->gameObject())) return;
    if (hittableObstacle && !hittableObstacle->collided) hittableObstacle->HandleCollision();
}

}  // namespace pp
