/*
 * Builds the camera record from remote JSON, one number at a time.
 */
#include "services/RemoteCameraConfig.h"

#include "platform/json/JsonFields.h"

namespace pp {

RemoteCameraConfig RemoteCameraConfig::FromJson(const Json& json) {
    using pp::json::ReadOr;
    // Starts from the struct's defaults, so a record with only PositionY changes that one value
    // and leaves the other six.
    RemoteCameraConfig r;
    const auto n = RECORD_NAME;
    ReadOr(json, n, "PositionX", r.PositionX);
    ReadOr(json, n, "PositionY", r.PositionY);
    ReadOr(json, n, "PositionZ", r.PositionZ);
    ReadOr(json, n, "RotationX", r.RotationX);
    ReadOr(json, n, "RotationY", r.RotationY);
    ReadOr(json, n, "RotationZ", r.RotationZ);
    ReadOr(json, n, "Fov", r.Fov);
    return r;
}

}  // namespace pp
