#pragma once
// Remote switches of the game variants.

#include <string_view>

#include "platform/json/Json.h"

namespace pp {

struct RemoteConfigsAb {
    static constexpr std::string_view RECORD_NAME = "RemoteConfigsAb";

    bool NewEnvironments = false;
    bool DiverseObstacles = false;
    bool Glow = false;
    bool CounterVersion = false;
    bool FsBeforeWinScreen = false;
    bool LeaderBoard = false;
    bool SkinShopClassic = false;
    bool ChestRoom = false;
    bool AdaptObstacles = false;
    bool CrossPromo = true;
    bool DynamicLoading = false;

    // Fields missing from `json` (or of the wrong kind, which is logged) keep their defaults.
    static RemoteConfigsAb FromJson(const Json& json);
    friend bool operator==(const RemoteConfigsAb&, const RemoteConfigsAb&) = default;
};

}  // namespace pp
