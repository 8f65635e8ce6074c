#include "services/RemoteConfigsAb.h"

#include "services/RemoteRecordFields.h"

namespace pp {

RemoteConfigsAb RemoteConfigsAb::FromJson(const Json& json) {
    using remote_fields::Read;
    RemoteConfigsAb r;
    const auto n = RECORD_NAME;
    Read(json, n, "NewEnvironments", r.NewEnvironments);
    Read(json, n, "DiverseObstacles", r.DiverseObstacles);
    Read(json, n, "Glow", r.Glow);
    Read(json, n, "CounterVersion", r.CounterVersion);
    Read(json, n, "FsBeforeWinScreen", r.FsBeforeWinScreen);
    Read(json, n, "LeaderBoard", r.LeaderBoard);
    Read(json, n, "SkinShopClassic", r.SkinShopClassic);
    Read(json, n, "ChestRoom", r.ChestRoom);
    Read(json, n, "AdaptObstacles", r.AdaptObstacles);
    Read(json, n, "CrossPromo", r.CrossPromo);
    Read(json, n, "DynamicLoading", r.DynamicLoading);
    return r;
}

}  // namespace pp
