#include "services/RemoteCameraConfig.h"

#include "services/RemoteRecordFields.h"

namespace pp {

RemoteCameraConfig RemoteCameraConfig::FromJson(const Json& json) {
    using remote_fields::Read;
    RemoteCameraConfig r;
    const auto n = RECORD_NAME;
    Read(json, n, "PositionX", r.PositionX);
    Read(json, n, "PositionY", r.PositionY);
    Read(json, n, "PositionZ", r.PositionZ);
    Read(json, n, "RotationX", r.RotationX);
    Read(json, n, "RotationY", r.RotationY);
    Read(json, n, "RotationZ", r.RotationZ);
    Read(json, n, "Fov", r.Fov);
    return r;
}

}  // namespace pp
