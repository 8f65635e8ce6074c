/*
 * Builds the ad tuning record from remote JSON, field by field.
 */
#include "services/RemoteAdsData.h"

#include "platform/json/JsonFields.h"

namespace pp {

RemoteAdsData RemoteAdsData::FromJson(const Json& json) {
    using pp::json::ReadOr;
    // Starts from the defaults: JSON holding only maxGamesBeforeAd 5 leaves onBoardingLevel 0 and
    // both times 30.
    RemoteAdsData r;
    const auto n = RECORD_NAME;
    ReadOr(json, n, "onBoardingLevel", r.onBoardingLevel);
    ReadOr(json, n, "maxTimeBeforeAd", r.maxTimeBeforeAd);
    ReadOr(json, n, "maxTimeBeforeFirstAd", r.maxTimeBeforeFirstAd);
    ReadOr(json, n, "maxGamesBeforeAd", r.maxGamesBeforeAd);
    return r;
}

}  // namespace pp
