#pragma once
// The end-of-level gate template: a glass pane in a frame with an "xN" label, two decorative
// circles, the silhouette characters (the player's own rig, frozen and flattened against the
// glass), the two halves of the silhouette's outline, a 2D outline for the collider, and the
// shattered-glass template its pieces come from. Built once per engine and cached.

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

GameObject* BuildGateTemplate(Engine& engine);

}  // namespace pp
