#include "scoring/ObjectivesManager.h"

#include "core/Hub.h"
#include "scoring/StatisticsManager.h"
#include "services/SoundManager.h"

namespace pp {

void ObjectivesManager::Awake() {
    IGameManager* gm = Hub();
    if (!gm || !gm->StatisticsManager()) return;
    gm->StatisticsManager()->OnStatChanged.Add(this, [this](GameStatRef stat) {
        if (objectives && stat) objectives->CheckObjectivesProgression(*stat);
    });
}

void ObjectivesManager::ObjectiveUnlocked(const Objective& objective) {
    OnObjectiveUnlocked.Raise(objective);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockObjective);
    // The reward itself is granted once the reward kinds are in the game.
}

bool ObjectivesManager::IsObjectiveFinished(const Objective& objective) {
    IGameManager* gm = Hub();
    if (!gm || !gm->StatisticsManager()) return false;
    return gm->StatisticsManager()->get(objective.stat)->value >= objective.amountRequired;
}

Objective ObjectivesManager::FindObjectiveForReward(const Rewards* reward) const {
    if (objectives && reward)
        for (const Objective& o : objectives->objectives)
            if (o.reward == reward) return o;
    return Objective{};
}

}  // namespace pp
