/*
 * Passes the body's touch on a part to its obstacle, whose collided flag stops further parts
 * repeating the reaction.
 */
#include "obstacles/HittableChild.h"

#include "obstacles/HittableObstacle.h"
#include "obstacles/Pickup.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

void HittableChild::OnTriggerEnter(Collider* other) {
    if (!IsBodyTouch(other)) return;
    if (hittableObstacle && !hittableObstacle->collided) hittableObstacle->HandleCollision();
}

}  // namespace pp
