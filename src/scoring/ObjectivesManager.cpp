/*
 * Listens to statistic changes and completes the objectives they reach. A change goes to
 * Objectives, which calls back ObjectiveUnlocked for each match, and that grants the reward. The
 * queries work from the current statistics and the objective list.
 */
#include "scoring/ObjectivesManager.h"

#include <optional>
#include <string>

#include "core/Hub.h"
#include "core/Rewards.h"
#include "platform/scene/Log.h"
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
    // Listeners hear of the objective before its reward is granted, and also when it has none.
    OnObjectiveUnlocked.Raise(objective);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockObjective);
    if (!objective.reward) {
        Log::Error("Objective \"{}\" is complete but grants nothing", objective.description);
        return;
    }
    // What the reward says of itself is for the chest's panel; an objective shows nothing.
    std::optional<std::string> text;
    UiImageRef icon;
    objective.reward->GetReward(text, icon);
}

bool ObjectivesManager::IsObjectiveFinished(const Objective& objective) {
    IGameManager* gm = Hub();
    if (!gm || !gm->StatisticsManager()) return false;
    // At least, not exactly: an objective stays finished when its statistic moves past the amount.
    return gm->StatisticsManager()->get(objective.stat)->value >= objective.amountRequired;
}

Objective ObjectivesManager::FindObjectiveForReward(const Rewards* reward) const {
    if (objectives && reward)
        for (const Objective& o : objectives->objectives)
            if (o.reward.get() == reward) return o;
    // The empty record has a null reward, which tells it from a match.
    return Objective{};
}

std::optional<Objective> ObjectivesManager::FindObjectiveForSkinReward(
    std::string_view skinName) const {
    // An empty name matches nothing, so a skin reward left without a name is not found by it.
    if (objectives && !skinName.empty())
        for (const Objective& o : objectives->objectives)
            if (o.reward && o.reward->Type() == RewardType::Skin &&
                o.reward->SkinName() == skinName)
                return o;
    return std::nullopt;
}

}  // namespace pp
