#pragma once
// The chest types, their rewards and the points each chest needs, read from data/chests.json.
//
// Format: "rewards" is a list of named rewards, each with a "kind":
//   Gems            "min", "max" (whole gems, both included; default 8 and 12)
//   Pose            "moves": [{"name": <"Poses." key suffix>, "mode": <move name>}],
//                   "randomSelect" (default false), "fallback" (optional)
//   EnvironmentTile "environments": [{"environment": <name>, "quantity": <tiles per grant>}],
//                   "fallback" (optional)
//   Skin            "skin": <skin name>
// A fallback names a reward listed before it, so no two rewards stand in for each other.
// "chests" is a list of chest types: "name" ("Generic." + name is the title) and "rewards" (names).
// "sets" holds "counter", "control" and "newEnvironments": each "chests" (type names, cycled
// through) and "levelRequired" (points per chest, the last one repeating).
// "pickup" (optional): the reward pickup on the track, "rewards" (names; one is drawn when it is
// picked up) and "levelsApart" (it lies in every such level: levels k − 1, 2k − 1, ...).

#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "rewards/ChestDatas.h"

namespace pp {

// nullptr with `error` set ("<file>: <field path>: <why>") when a field is missing or out of
// bounds.
std::shared_ptr<const ChestVariants> ParseChestVariants(const Json& document,
                                                        const std::string& fileName,
                                                        std::string& error);
// data/chests.json, read once per program; an empty set of variants (logged) when it is bad.
std::shared_ptr<const ChestVariants> LoadChestVariants();

}  // namespace pp
