/*
 * Swaps the intact model for its bits and throws them outward from the obstacle's own position.
 * The bits are shown before they are released and pushed, and destruction is scheduled last.
 */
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
    for (GameObject* go : cleanObjects)
        if (go) go->SetActive(false);
    for (GameObject* go : brokenObjects)
        if (go) go->SetActive(true);
    MediumHaptic();
    Detach();
    if (collider) collider->SetEnabled(false);
    ReleasePieces();
    const Vec3 centre = transform().position();
    // Each bit stops being kinematic before the blast and the spin, because a kinematic body does
    // not respond to forces. The torque is drawn anew per bit, so they tumble differently.
    for (Rigidbody* body : rigidbodies_) {
        body->SetIsKinematic(false);
        body->AddExplosionForce(kBlast, centre, kBlastRadius, kBlastUpward, ForceMode::Impulse);
        body->AddTorque(RandomTorque());
    }
    if (collisionParticles) LaunchParticles();
    DestroyLater();
}

}  // namespace pp
