#include "platform/physics/RagdollController.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RagdollSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

void RagdollController::SwitchToRagdoll() {
    if (ragdoll_) return;
    ragdoll_ = true;
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    // Bodies before their colliders, so each collider joins its bone rather than stands alone.
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
        body->SetEnabled(true);
        for (Collider* c : body->gameObject()->GetComponents<Collider>())
            c->SetEnabled(true);
    }
    SetRagdollKinematic(*gameObject(), false);
}

void RagdollController::AddImpactForce(float strength) {
    if (!ragdoll_) {
        // Kinematic bones ignore forces: the push would be lost without a word.
        Log::Warning("RagdollController on \"{}\": an impact before the switch to ragdoll",
                     gameObject()->name());
        return;
    }
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>())
        body->AddForce(impactDirection * strength, ForceMode::VelocityChange);
}

}  // namespace pp
