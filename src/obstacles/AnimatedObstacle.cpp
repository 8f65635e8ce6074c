#include "obstacles/AnimatedObstacle.h"

#include "obstacles/HittableCharacterAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

void AnimatedObstacle::Awake() {
    m_Animator = GetComponent<Animator>();
}

void AnimatedObstacle::OnCollision() {
    NoteSmashed();
    HideShowParticles();
    MediumHaptic();
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_Animator) m_Animator->Play(kOnCollisionState);
    if (m_CollisionParticles) LaunchParticles();
}

}  // namespace pp
