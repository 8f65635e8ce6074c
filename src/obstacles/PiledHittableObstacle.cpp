/*
 * Smashes the pile in one call: effects first, then the pieces are freed and thrown, and last the
 * removal is scheduled.
 */
#include "obstacles/PiledHittableObstacle.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {

void PiledHittableObstacle::OnCollision() {
    NoteSmashed();
    HideShowParticles();
    MediumHaptic();
    Detach();
    if (collider) collider->SetEnabled(false);
    ReleasePieces();
    for (Rigidbody* body : rigidbodies_) {
        // A kinematic body ignores forces, so it must be freed before the impulse and the torque.
        body->SetIsKinematic(false);
        body->AddForce(Vec3::Forward() * kThrow, ForceMode::Impulse);
        body->AddTorque(RandomTorque());
    }
    if (collisionParticles) LaunchParticles();
    DestroyLater();
}

}  // namespace pp
