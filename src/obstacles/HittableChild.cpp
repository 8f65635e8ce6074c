#include "obstacles/HittableChild.h"

#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleParts.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

void HittableChild::OnTriggerEnter(Collider* other) {
    if (!other || !IsPartOfPlayer(other->gameObject())) return;
    if (hittableObstacle && !hittableObstacle->collided) hittableObstacle->HandleCollision();
}

}  // namespace pp
