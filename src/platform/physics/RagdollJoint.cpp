#include "platform/physics/RagdollJoint.h"

namespace pp {

// The physics world creates and frees the native constraint; a copy starts without one.
RagdollJoint::RagdollJoint(const RagdollJoint& other)
    : Cloneable(other),
      kind(other.kind),
      anchor(other.anchor),
      axis(other.axis),
      swing1Deg(other.swing1Deg),
      swing2Deg(other.swing2Deg),
      twistDeg(other.twistDeg),
      hingeMinDeg(other.hingeMinDeg),
      hingeMaxDeg(other.hingeMaxDeg) {}

RagdollJoint::~RagdollJoint() = default;

}  // namespace pp
