/*
 * Builds the set of variant switches from a remote JSON record: it starts from the struct's
 * defaults and lets each key that can be read replace its own field.
 */
#include "services/RemoteConfigsAb.h"

#include "platform/json/JsonFields.h"

namespace pp {

RemoteConfigsAb RemoteConfigsAb::FromJson(const Json& json) {
    using pp::json::ReadOr;
    RemoteConfigsAb r;
    const auto n = RECORD_NAME;
    ReadOr(json, n, "NewEnvironments", r.NewEnvironments);
    ReadOr(json, n, "DiverseObstacles", r.DiverseObstacles);
    ReadOr(json, n, "Glow", r.Glow);
    ReadOr(json, n, "CounterVersion", r.CounterVersion);
    ReadOr(json, n, "FsBeforeWinScreen", r.FsBeforeWinScreen);
    ReadOr(json, n, "LeaderBoard", r.LeaderBoard);
    ReadOr(json, n, "SkinShopClassic", r.SkinShopClassic);
    ReadOr(json, n, "ChestRoom", r.ChestRoom);
    ReadOr(json, n, "AdaptObstacles", r.AdaptObstacles);
    // CrossPromo is the one switch that starts on, so an empty record gives true here and false
    // for the other ten.
    ReadOr(json, n, "CrossPromo", r.CrossPromo);
    ReadOr(json, n, "DynamicLoading", r.DynamicLoading);
    return r;
}

}  // namespace pp
