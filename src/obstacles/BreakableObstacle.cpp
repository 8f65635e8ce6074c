#include "obstacles/BreakableObstacle.h"

#include "core/Hub.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "scoring/StatisticsManager.h"

namespace pp {
void BreakableObstacle::OnCollision() {
    NoteSmashed();
    IGameManager* gm = Hub();
    if (gm && gm->StatisticsManager())
        gm->StatisticsManager()->incrementConsecutive(GameStatType::NUMBER_OF_ITEMS_HIT);
    HideShowParticles();
    for (GameObject* go : m_CleanObjects)
        if (go) go->SetActive(false);
    for (GameObject* go : m_BrokenObjects)
        if (go) go->SetActive(true);
    MediumHaptic();
    Detach();
    if (m_Collider) m_Collider->SetEnabled(false);
    ReleasePieces();
    const Vec3 centre = transform().position();
    for (Rigidbody* body : _rigidbodies) {
        body->SetIsKinematic(false);
        body->AddExplosionForce(kBlast, centre, kBlastRadius, kBlastUpward, ForceMode::Impulse);
        body->AddTorque(RandomTorque());
    }
    if (m_CollisionParticles) LaunchParticles();
    DestroyLater();
}

}  // namespace pp
