#pragma once
// Turns statistics into rewards: completes an objective at the statistic change that lands
// exactly on its amount.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "scoring/Objective.h"
#include "scoring/Objectives.h"

namespace pp {

class Rewards;

class ObjectivesManager : public Cloneable<ObjectivesManager> {
  public:
    std::shared_ptr<Objectives> objectives;
    Event<const Objective&> OnObjectiveUnlocked;

    void ObjectiveUnlocked(const Objective& objective);
    bool IsObjectiveFinished(const Objective& objective);
    // First objective whose reward is that very object; an empty record when none.
    Objective FindObjectiveForReward(const Rewards* reward) const;
    // First objective (in the list's order) whose reward is a skin reward for the skin of that
    // name; none when no objective grants it.
    std::optional<Objective> FindObjectiveForSkinReward(std::string_view skinName) const;

  protected:
    void Awake() override;
};

}  // namespace pp
