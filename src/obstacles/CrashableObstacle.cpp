#include "obstacles/CrashableObstacle.h"

#include "core/Hub.h"
#include "obstacles/ObstacleSmashes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/tween/Tweens.h"
#include "services/HapticsManager.h"

namespace pp {

void CrashableObstacle::Start() {
    gameObject()->SetActive(cohortIndependant);
}

void CrashableObstacle::LaunchParticles() {
    if (!m_CollisionParticles) return;
    GameObject* burst = m_CollisionParticles->gameObject();
    burst->SetActive(true);
    if (!m_CollisionParticles->isEmitting()) m_CollisionParticles->Play();
    Tweens::DelayedCall(
        m_CollisionParticles->duration, [burst] { burst->SetActive(false); }, true, burst);
}

void CrashableObstacle::HideShowParticles() {
    if (m_ShowParticles) m_ShowParticles->SetActive(false);
}

void CrashableObstacle::MediumHaptic() {
    IGameManager* gm = Hub();
    if (gm && gm->HapticsManager()) gm->HapticsManager()->MediumHaptic();
}

Vec3 CrashableObstacle::RandomTorque() {
    const float x = static_cast<float>(Random::Range(-200, 200));
    const float y = static_cast<float>(Random::Range(-200, 200));
    const float z = static_cast<float>(Random::Range(-200, 200));
    return {x, y, z};
}

void CrashableObstacle::NoteSmashed() {
    if (smashed_) return;
    smashed_ = true;
    OnObstacleSmashed.Raise();
}

}  // namespace pp
