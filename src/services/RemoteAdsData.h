#pragma once
// Remote ad tuning: the onboarding levels without interstitials and the SDK's pacing.

#include <cstdint>
#include <string_view>

#include "platform/json/Json.h"

namespace pp {

struct RemoteAdsData {
    static constexpr std::string_view RECORD_NAME = "RemoteAdsData";

    int32_t onBoardingLevel = 0;  // interstitials only once the level index is above this
    int32_t maxTimeBeforeAd = 30;
    int32_t maxTimeBeforeFirstAd = 30;
    int32_t maxGamesBeforeAd = 3;

    // Fields missing from `json` (or of the wrong kind, which is logged) keep their defaults.
    static RemoteAdsData FromJson(const Json& json);
    friend bool operator==(const RemoteAdsData&, const RemoteAdsData&) = default;
};

}  // namespace pp
