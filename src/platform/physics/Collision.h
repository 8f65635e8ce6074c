#pragma once
// What a contact callback learns about the other side of a new contact.

#include "platform/math/Math.h"

namespace pp {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or nullptr when it is static
    GameObject* gameObject = nullptr;
    Vec3 point{};   // a contact point, world space
    Vec3 normal{};  // from the other collider towards the receiver
    Vec3 relativeVelocity{};
};

}  // namespace pp
