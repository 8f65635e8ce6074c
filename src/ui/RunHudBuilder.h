#pragma once
// Builds the run's interface on a canvas of its own, drawn under the screens' canvas: the level
// label and progression bar at the top (the gem counter keeps the top-right corner), the fever
// gauge under the character's feet.

namespace pp {

class FeverManager;
class Transform;

// Layout, in reference-canvas units (1080 × 1920, y down).
struct RunHudLayout {
    static constexpr float kTopY = 150;  // centre of the label-and-bar group
    static constexpr float kTopWidth = 540;
    static constexpr float kLabelHeight = 124;
    static constexpr float kLabelSize = 76;
    static constexpr float kBarHeight = 44;
    static constexpr float kBonusLabelWidth = 400;  // clear of the gem counter (x 744 on)
    static constexpr float kBonusLabelSize = 54;
    static constexpr float kFeverY = 1790;  // under the feet of every pose, standing ones too
    static constexpr float kFeverCaptionWidth = 150;
    static constexpr float kFeverCaptionSize = 40;
    static constexpr float kFeverGaugeWidth = 400;
    static constexpr float kFeverHeight = 68;
    static constexpr float kFeverGaugeHeight = 40;
};

// `fever` (may be null) is told about its gauge.
void CreateRunHud(Transform* parent, FeverManager* fever);

}  // namespace pp
