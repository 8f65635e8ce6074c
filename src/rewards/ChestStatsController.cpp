/*
 * Turns the end of the panel's show into one chest point. Update moves the animator out of the
 * finished show state, and the exit handler that Awake registered then calls UpdateChestXp.
 */
#include "rewards/ChestStatsController.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "rewards/Chest.h"

namespace pp {

void ChestStatsController::Awake() {
    if (!animator) {
        Log::Error("ChestStatsController '{}' has no animator to follow", gameObject()->name());
        return;
    }
    // A second set of handlers would put two points in for one show.
    if (live_.subscribed) return;
    live_.subscribed = true;
    animator->OnStateEnter.Add(this, [this](const std::string& state, int layer) {
        // Looked up once and kept; a chest assigned beforehand is not replaced.
        if (layer != 0 || state != Chest::kShowState || m_Chest) return;
        m_Chest = animator->gameObject()->GetComponent<Chest>();
    });
    animator->OnStateExit.Add(this, [this](const std::string& state, int layer) {
        if (layer != 0 || state != Chest::kShowState) return;
        if (!m_Chest) return Log::Error("ChestStatsController: the show ended with no chest");
        m_Chest->UpdateChestXp(false);
    });
}

void ChestStatsController::Update() {
    // The show is a timed clip that ends where it stops: leaving it is this step.
    if (animator && animator->IsInState(Chest::kShowState) && animator->IsFinished())
        animator->Play(Chest::kShownState);
}

}  // namespace pp
