/*
 * A hit runs the shared smash steps, then turns the collider off so the runner passes through
 * while the collision state plays; a repeated hit is not counted again.
 */
#include "obstacles/AnimatedObstacle.h"

#include "obstacles/HittableCharacterAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

void AnimatedObstacle::Awake() {
    animator = GetComponent<Animator>();
}

void AnimatedObstacle::OnCollision() {
    NoteSmashed();
    HideShowParticles();
    MediumHaptic();
    if (collider) collider->SetEnabled(false);
    if (animator) animator->Play(kOnCollisionState);
    if (collisionParticles) LaunchParticles();
}

}  // namespace pp
