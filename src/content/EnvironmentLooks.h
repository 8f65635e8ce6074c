#pragma once
// How each of the five places looks: its scenery, fog, sky, light and runway. One table, read by
// the decor templates and by the pictures made of them.

#include <array>

#include "collections/Environment.h"
#include "platform/render/RenderSettings.h"

namespace pp {

class MeshBatch;

struct EnvironmentLook {
    Environment environment;
    void (*build)(MeshBatch&, int variant);  // one segment of scenery (DecorKit.h)
    bool unlockable;
    FogParams fog;
    SkyParams sky;
    LightParams light;
    bool customFloor;
    Color floor;  // the runway's, when customFloor
};

const std::array<EnvironmentLook, kEnvironmentCount>& EnvironmentLooks();
const EnvironmentLook& LookOf(Environment environment);
// The scene's settings under that look, as the environment manager leaves them.
RenderSettingsState LookSettings(const EnvironmentLook& look);

}  // namespace pp
