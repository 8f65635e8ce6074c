#pragma once
// Remote placement of the game camera: world position, Euler rotation in degrees, vertical
// field of view in degrees.

#include <string_view>

#include "platform/json/Json.h"

namespace pp {

struct RemoteCameraConfig {
    static constexpr std::string_view RECORD_NAME = "RemoteCameraConfig";

    float PositionX = 0;
    float PositionY = 2.87f;
    float PositionZ = -4.68f;
    float RotationX = 8.85f;
    float RotationY = 0;
    float RotationZ = 0;
    float Fov = 27;

    // Fields missing from `json` (or of the wrong kind, which is logged) keep their defaults.
    static RemoteCameraConfig FromJson(const Json& json);
    friend bool operator==(const RemoteCameraConfig&, const RemoteCameraConfig&) = default;
};

}  // namespace pp
