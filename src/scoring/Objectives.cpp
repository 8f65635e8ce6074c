/*
 * Indexes objectives by statistic on the first check and hands those matched exactly to the
 * objectives manager.
 */
#include "scoring/Objectives.h"

#include "core/Hub.h"
#include "scoring/ObjectivesManager.h"

namespace pp {

void Objectives::LoadObjectiveMap() {
    objectivesMap.clear();
    for (const Objective& o : objectives)
        objectivesMap[o.stat].push_back(o);
    mapLoaded_ = true;
}

void Objectives::CheckObjectivesProgression(const GameStat& stat) {
    if (!mapLoaded_) LoadObjectiveMap();
    auto it = objectivesMap.find(stat.type);
    if (it == objectivesMap.end()) return;
    IGameManager* gm = Hub();
    ObjectivesManager* om = gm ? gm->ObjectivesManager() : nullptr;
    if (!om) return;
    // A copy: granting a reward may reach back into this table.
    const std::vector<Objective> list = it->second;
    // The test is equality, so a statistic going from 4 to 6 in one step does not complete an
    // objective that requires 5.
    for (const Objective& o : list)
        if (o.amountRequired == stat.value) om->ObjectiveUnlocked(o);
}

}  // namespace pp
