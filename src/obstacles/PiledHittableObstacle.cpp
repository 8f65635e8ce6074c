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
    if (m_Collider) m_Collider->SetEnabled(false);
    ReleasePieces();
    for (Rigidbody* body : _rigidbodies) {
        body->SetIsKinematic(false);
        body->AddForce(Vec3::Forward() * kThrow, ForceMode::Impulse);
        body->AddTorque(RandomTorque());
    }
    if (m_CollisionParticles) LaunchParticles();
    DestroyLater();
}

}  // namespace pp
