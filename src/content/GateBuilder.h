#pragma once
// The end-of-level gate template: a glass pane in a frame with an "xN" label, two decorative
// circles, the silhouette characters (the player's own rig, frozen and flattened against the
// glass), the two halves of the silhouette's outline, a 2D outline for the collider, and the
// shattered-glass template its pieces come from. Built once per engine and cached.

#include "platform/ui/UiFonts.h"

namespace pp {

class Engine;
class GameObject;

struct GateSize {
    float width = 3.0f;  // the glass, as wide as a wall
    float height = 2.6f;
    float glassThickness = 0.04f;
};

// Child names, for whoever needs to find a gate's parts.
constexpr const char* kGateGlassName = "Glass";
constexpr const char* kGatePlayerMaskName = "PlayerMask";
constexpr const char* kGateLabelName = "Label";
constexpr const char* kBrokenGlassName = "BrokenGlass";

// The "xN" label: gold, bold, with a dark outline, so it reads over the pale glass, the sky and
// the silhouette alike; centred this high on the glass.
constexpr Color kGateLabelColor{1.0f, 0.84f, 0.25f, 1};
constexpr float kGateLabelHeight = 2.3f;
TextStyle GateLabelStyle();

GameObject* BuildGateTemplate(Engine& engine);

}  // namespace pp
