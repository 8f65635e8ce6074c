#include "scoring/Objective.h"

#include <algorithm>

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "scoring/StatisticsManager.h"

namespace pp {

namespace {
StatisticsManager* Statistics() {
    IGameManager* gm = Hub();
    return gm ? gm->StatisticsManager() : nullptr;
}
}  // namespace

float Objective::GetProgression() const {
    StatisticsManager* sm = Statistics();
    if (!sm) return 0;
    // An objective asking for nothing is done.
    if (amountRequired <= 0) return 1;
    const float p = static_cast<float>(sm->get(stat)->value) / static_cast<float>(amountRequired);
    return std::min(p, 1.0f);
}

void Objective::FinishObjective() const {
    IGameManager* gm = Hub();
    StatisticsManager* sm = gm ? gm->StatisticsManager() : nullptr;
    if (!sm) return;
    const GameStatRef s = sm->get(stat);
    sm->increment(stat, amountRequired - std::min(amountRequired, s->value), false);
    // Saved at once but not announced: finishing an objective is no play for the others to count.
    Saved::Set(SaveKeys::Statistic, GameStatTypeName(s->type), s->value);
}

}  // namespace pp
