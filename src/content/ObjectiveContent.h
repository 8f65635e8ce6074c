#pragma once
// The mini objectives, read from data/objectives.json: each asks for a value of one statistic
// and grants one skin.
//
// Format: "objectives" is a list of {"stat": <statistic name>, "amount": <value>,
// "description": <text key>, "skin": <skin name>}. Only statistics that move in steps of one
// may be asked for: a count that jumps (the gems) can pass over the amount without landing on
// it, and one that nothing moves would never complete. A run without a fever counts one at
// most, so it can only be asked for once. A skin is granted by one objective at most.

#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "scoring/Objectives.h"

namespace pp {

// nullptr with `error` set ("<file>: <field path>: <why>") when a field is missing or out of
// bounds. Descriptions hold their text keys.
std::shared_ptr<const Objectives> ParseObjectives(const Json& document, const std::string& fileName,
                                                  std::string& error);
// data/objectives.json, read once per program; an empty list (logged) when it is bad.
std::shared_ptr<const Objectives> LoadObjectives();
// A scene's own copy of the list, its descriptions in the player's language.
std::shared_ptr<Objectives> ObjectivesForScene();

}  // namespace pp
