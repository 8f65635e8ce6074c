/*
 * Holds the steps that the crashable kinds call from their own OnCollision, in whatever order
 * suits them. Start settles visibility and sets the gems bobbing; the rest runs on a hit. The
 * particle fields and the haptics manager are optional, and a missing one skips its step.
 */
#include "obstacles/CrashableObstacle.h"

#include "core/Hub.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/ObstacleSmashes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/tween/Tweens.h"
#include "services/HapticsManager.h"

namespace pp {

void CrashableObstacle::Start() {
    gameObject()->SetActive(cohortIndependant);
    // Gems lying on it bob out of step, a tenth of a cycle apart.
    int i = 0;
    // The index sets the phase: the first gem starts at 0, the third at 0.2 of its cycle.
    for (CollectableGem* gem : GetComponentsInChildren<CollectableGem>())
        gem->Animate(0.1f * static_cast<float>(i++));
}

void CrashableObstacle::LaunchParticles() {
    if (!collisionParticles) return;
    GameObject* burst = collisionParticles->gameObject();
    burst->SetActive(true);
    // A burst already emitting once its object is active is not started again.
    if (!collisionParticles->isEmitting()) collisionParticles->Play();
    Tweens::DelayedCall(
        collisionParticles->duration, [burst] { burst->SetActive(false); }, true, burst);
}

void CrashableObstacle::HideShowParticles() {
    if (showParticles) showParticles->SetActive(false);
}

void CrashableObstacle::MediumHaptic() {
    IGameManager* gm = Hub();
    if (gm && gm->HapticsManager()) gm->HapticsManager()->MediumHaptic();
}

Vec3 CrashableObstacle::RandomTorque() {
    // Separate statements keep the draws in x, y, z order, so the same generator state gives the
    // same spin.
    const float x = static_cast<float>(Random::Range(-200, 200));
    const float y = static_cast<float>(Random::Range(-200, 200));
    const float z = static_cast<float>(Random::Range(-200, 200));
    return {x, y, z};
}

void CrashableObstacle::NoteSmashed() {
    // Later hits stop here, so listeners hear of each obstacle once.
    if (smashed_) return;
    smashed_ = true;
    OnObstacleSmashed.Raise();
}

}  // namespace pp
