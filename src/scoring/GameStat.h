#pragma once
// One statistic: its type and value. The statistics manager hands out shared objects, so
// whoever holds one sees later changes.

#include <map>
#include <memory>

#include "scoring/GameStatType.h"

namespace pp {

class GameStat {
  public:
    GameStat(GameStatType type, int value) : type(type), value(value) {}

    GameStatType type;
    int value;
};

using GameStatRef = std::shared_ptr<GameStat>;
// Ordered by the type's value, one entry per type.
using GameStatMap = std::map<GameStatType, GameStatRef>;

}  // namespace pp
