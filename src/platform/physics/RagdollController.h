#pragma once
// The switch from an animated rig to a ragdoll, for a character that is knocked over: on the
// object that carries the rig's animator, above its bone bodies. Until it is switched the bones
// are the animator's (kinematic, or switched off altogether so a figure standing about costs the
// physics nothing); after, the animator lets go and every body below falls.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pp {

class RagdollController : public Cloneable<RagdollController> {
  public:
    // The way a hit sends the bodies; the world's forward, away from whoever ran into it.
    Vec3 impactDirection = Vec3::Forward();

    // The animator on this object stops posing the bones; every body below (and its colliders)
    // is switched on and turns dynamic, from rest in the pose it had. A second switch changes
    // nothing.
    void SwitchToRagdoll();
    bool IsRagdoll() const { return ragdoll_; }
    // Every body below at once gains `strength` metres per second along impactDirection, so the
    // whole figure is thrown and not one limb torn off.
    void AddImpactForce(float strength);

  private:
    bool ragdoll_ = false;
};

}  // namespace pp
