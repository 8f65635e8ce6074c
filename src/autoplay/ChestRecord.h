#pragma once
// The chest's part of a level's line (its fill after the level and what an opening granted) and
// the collections' (the skins and environments owned and won).

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace pp {

// "chest": {"level": chests opened, "xp": points in the current one, "required": its points};
// "rewards": [{"kind", "name", "text", "gems"}] granted by an opening during the level (empty:
// none).
void AddChestRecord(nlohmann::ordered_json& line);

// The skins won (owned, the default one aside) and the environments unlocked, by name.
struct CollectionsSeen {
    std::set<std::string> skins;
    std::set<std::string> environments;
};
CollectionsSeen SeeCollections();
// "skin": {"worn", "owned" (how many won), "unlocked" (names won since `before`)};
// "environment": {"current", "collecting", "tiles" (of the one collected), "unlocked"}.
void AddCollectionsRecord(nlohmann::ordered_json& line, const CollectionsSeen& before);

}  // namespace pp
