#pragma once
// Builds the end-of-level offers, the multiplier screen and the revive screen, on the screens'
// canvas and assigns them to the screen manager. Returns the multiplier bar, for the hub.

#include <string>

#include "platform/math/Math.h"

namespace pp {

class GameObject;
class MultiplierBar;
class Text;
class ScreenManager;
class Transform;

// Layout, in reference-canvas units (1080 × 1920, y down).
struct OfferScreensLayout {
    static constexpr float kHeadlineY = 520;
    static constexpr Vec2 kHeadlineBox{1000, 300};
    static constexpr float kHeadlineSize = 104;
    static constexpr float kBarY = 880;
    static constexpr Vec2 kBarSize{910, 150};
    static constexpr float kZoneLabelSize = 60;
    static constexpr Vec2 kCursorSize{22, 210};
    static constexpr float kPrimaryY = 1260;
    static constexpr Vec2 kPrimarySize{660, 220};
    static constexpr float kCaptionSize = 46;
    static constexpr float kNumberSize = 84;
    // Two lines inside the primary button: a caption over the big word or number.
    static constexpr float kCaptionY = 52, kCaptionHeight = 76;
    static constexpr float kNumberY = 152, kNumberHeight = 126;
    static constexpr float kSecondaryY = 1520;
    static constexpr Vec2 kSecondarySize{480, 130};
    static constexpr float kSecondaryTextSize = 58;
    static constexpr float kCountdownY = 760;
    static constexpr Vec2 kCountdownSize{720, 56};
};

MultiplierBar* CreateOfferScreens(ScreenManager& manager, Transform* canvas);

// The parts every offer screen is made of, so they all look alike.
namespace offer {
// A full-screen offer with its backdrop, which keeps presses from the game behind.
GameObject* OfferScreen(const char* name, Transform* canvas, float backdropAlpha);
Text* Headline(Transform* panel, const char* key);
// A label on a line of its own inside a button, `y` from the button's top.
Text* ButtonLine(const char* name, GameObject* button, float y, float height, float width,
                 const std::string& text, float size);
// The quiet refusal under the primary button.
GameObject* SecondaryButton(Transform* panel, const char* key);
}  // namespace offer

}  // namespace pp
