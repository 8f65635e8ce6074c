/*
 * Finds the objective that pays out a given skin by scanning the list in order and matching the
 * reward's runtime type and skin name; the caller gets a copy.
 */
#include "ui/SkinObjective.h"

#include "rewards/RewardKinds.h"
#include "scoring/ObjectivesManager.h"

namespace pp {

std::optional<Objective> FindObjectiveForSkin(const ObjectivesManager* objectives,
                                              const std::string& skinName) {
    if (!objectives || !objectives->objectives) return std::nullopt;
    for (const Objective& o : objectives->objectives->objectives)
        if (const auto* skin = dynamic_cast<const SkinReward*>(o.reward))
            if (skin->skinName == skinName) return o;
    return std::nullopt;
}

}  // namespace pp
