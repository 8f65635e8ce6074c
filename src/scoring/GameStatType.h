#pragma once
// The lifetime statistics of play. Value names are the persisted keys, so never rename them.

#include <array>
#include <string_view>

namespace pp {

enum class GameStatType {
    NUMBER_OF_REVIVES = 0,
    NUMBER_OF_GEMS_COLLECTED,
    NUMBER_OF_FEVERS,
    NUMBER_OF_PERFECTS,
    NUMBER_OF_CONSECUTIVE_PERFECTS,
    NUMBER_OF_GAMES_WITHOUT_FEVER,
    NUMBER_OFX_10_REACHED,
    NUMBER_OF_ITEMS_HIT,
    NUMBER_OF_POSES_UNLOCKED,
    NUMBER_OF_SKINS_UNLOCKED,
    NUMBER_OF_CHESTS_OPENED,
    NUMBER_OF_LOSSES_AT_LAST_OBSTACLE,
    NUMBER_OF_LEVELS_REACHED,
};

constexpr int kGameStatTypeCount = 13;

// Every value in declaration order.
constexpr std::array<GameStatType, kGameStatTypeCount> AllGameStatTypes() {
    std::array<GameStatType, kGameStatTypeCount> all{};
    for (int i = 0; i < kGameStatTypeCount; ++i)
        all[i] = static_cast<GameStatType>(i);
    return all;
}

// The value's identifier text ("NUMBER_OF_REVIVES"); empty for a value outside the enumeration.
constexpr std::string_view GameStatTypeName(GameStatType type) {
    constexpr std::array<std::string_view, kGameStatTypeCount> names{
        "NUMBER_OF_REVIVES",
        "NUMBER_OF_GEMS_COLLECTED",
        "NUMBER_OF_FEVERS",
        "NUMBER_OF_PERFECTS",
        "NUMBER_OF_CONSECUTIVE_PERFECTS",
        "NUMBER_OF_GAMES_WITHOUT_FEVER",
        "NUMBER_OFX_10_REACHED",
        "NUMBER_OF_ITEMS_HIT",
        "NUMBER_OF_POSES_UNLOCKED",
        "NUMBER_OF_SKINS_UNLOCKED",
        "NUMBER_OF_CHESTS_OPENED",
        "NUMBER_OF_LOSSES_AT_LAST_OBSTACLE",
        "NUMBER_OF_LEVELS_REACHED",
    };
    const int i = static_cast<int>(type);
    return i >= 0 && i < kGameStatTypeCount ? names[i] : std::string_view{};
}

}  // namespace pp
