#pragma once
// A mini objective: reach a value of one statistic to earn a reward (in practice a skin).

#include <memory>
#include <string>

#include "scoring/GameStatType.h"

namespace pp {

class Rewards;

struct Objective {
    GameStatType stat = GameStatType::NUMBER_OF_REVIVES;
    int amountRequired = 0;
    std::string description;  // shown as is, not a localization key
    bool objectiveAcquired = false;
    std::shared_ptr<Rewards> reward;  // shared asset, granted on completion

    // min(statistic / amountRequired, 1).
    float GetProgression() const;
    // Raises the statistic to at least amountRequired and stores it, without an objective check.
    void FinishObjective() const;
};

}  // namespace pp
