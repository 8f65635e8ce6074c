#pragma once
// The chest's part of a level's line: its fill after the level and what an opening granted.

#include <nlohmann/json.hpp>

namespace pp {

// "chest": {"level": chests opened, "xp": points in the current one, "required": its points};
// "rewards": [{"kind", "text", "gems"}] granted by an opening during the level (empty: none).
void AddChestRecord(nlohmann::ordered_json& line);

}  // namespace pp
