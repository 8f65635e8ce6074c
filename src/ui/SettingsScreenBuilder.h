#pragma once
// Builds the settings panel on the screens' canvas (hidden until opened) and the gear that
// opens it in the start screen's top-left corner (the gem counter keeps the top-right one).

namespace pp {

class ScreenManager;
class Transform;

// Layout, in reference-canvas units (1080 × 1920, y down).
struct SettingsLayout {
    static constexpr float kGearSize = 132;
    static constexpr float kGearMargin = 40;  // from the top and left edges, like the gem counter
    static constexpr float kCardWidth = 920;
    static constexpr float kCardHeight = 800;
    static constexpr float kCardY = 420;       // the card's top
    static constexpr float kTitleWidth = 600;  // clear of the close button
    static constexpr float kTitleSize = 64;    // the longest, CONFIGURAÇÕES, fits its 600
    // The rows' middles, down the card; the haptics row stays hidden.
    static constexpr float kSoundY = 330;
    static constexpr float kHapticsY = 480;
    static constexpr float kPrivacyY = 650;
    static constexpr float kRowLabelSize = 64;
    static constexpr float kRowLabelWidth = 500;
    static constexpr float kSwitchWidth = 240;
    static constexpr float kSwitchHeight = 140;
    static constexpr float kSwitchIcon = 112;
    static constexpr float kPrivacyWidth = 720;
    static constexpr float kPrivacyHeight = 140;
    static constexpr float kPrivacyLabelSize = 56;
    static constexpr float kCloseSize = 120;
};

// `startScreen` gets the gear; `screensCanvas` the panel.
void BuildSettingsScreen(ScreenManager& manager, Transform* screensCanvas, Transform* startScreen);

}  // namespace pp
