#include "obstacles/CrashableObstacle.h"

#include "core/Hub.h"
#include "obstacles/ObstacleParts.h"
#include "obstacles/ObstacleSmashes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/tween/Tweens.h"
#include "services/HapticsManager.h"

namespace pp {

void CrashableObstacle::Awake() {
    if (InTemplate(m_CollisionParticles)) m_CollisionParticles = nullptr;
    if (InTemplate(m_ShowParticles)) m_ShowParticles = nullptr;
    if (!m_CollisionParticles)
        if (Transform* t = FindInTree(transform(), kCollisionParticlesName))
            m_CollisionParticles = t->gameObject()->GetComponent<ParticleSystem>();
    if (!m_ShowParticles)
        if (Transform* t = FindInTree(transform(), kIdleParticlesName))
            m_ShowParticles = t->gameObject();
}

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
