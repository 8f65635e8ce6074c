#pragma once
// The objective list (asset data) and its per-statistic index.

#include <map>
#include <vector>

#include "scoring/GameStat.h"
#include "scoring/Objective.h"

namespace pp {

class Objectives {
  public:
    std::vector<Objective> objectives;
    std::map<GameStatType, std::vector<Objective>> objectivesMap;

    void LoadObjectiveMap();
    // Completes the objectives of stat's type whose amount equals its value exactly.
    void CheckObjectivesProgression(const GameStat& stat);

  private:
    bool mapLoaded_ = false;
};

}  // namespace pp
