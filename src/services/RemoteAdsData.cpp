#include "services/RemoteAdsData.h"

#include "services/RemoteRecordFields.h"

namespace pp {

RemoteAdsData RemoteAdsData::FromJson(const Json& json) {
    using remote_fields::Read;
    RemoteAdsData r;
    const auto n = RECORD_NAME;
    Read(json, n, "onBoardingLevel", r.onBoardingLevel);
    Read(json, n, "maxTimeBeforeAd", r.maxTimeBeforeAd);
    Read(json, n, "maxTimeBeforeFirstAd", r.maxTimeBeforeFirstAd);
    Read(json, n, "maxGamesBeforeAd", r.maxGamesBeforeAd);
    return r;
}

}  // namespace pp
