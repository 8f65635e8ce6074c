#pragma once
// Builds the modal layer on a canvas of its own, over the screens and the gem counter and under
// the SDK's overlays: the modals' screen slot, the yes/no confirmation (hidden) and the message
// panel (scaled to nothing), and hands them to the modal and screen managers.

namespace pp {

class ModalManager;
class ScreenManager;
class Transform;

// Sorting order of the modal layer's canvas.
constexpr int kModalLayerSortingOrder = 50;

// Layout, in reference-canvas units (1080 × 1920, y down).
struct ModalLayerLayout {
    static constexpr float kCardWidth = 900;
    static constexpr float kCardHeight = 560;
    static constexpr float kQuestionY = 180;  // the question's middle, down the card
    static constexpr float kQuestionHeight = 240;
    static constexpr float kQuestionSize = 60;
    static constexpr float kButtonWidth = 380;
    static constexpr float kButtonHeight = 150;
    static constexpr float kButtonLabelSize = 64;
    static constexpr float kMessageY = 300;  // under the start screen's headline
    static constexpr float kMessageWidth = 900;
    static constexpr float kMessageHeight = 120;
    static constexpr float kMessageSize = 52;
};

void BuildModalLayer(ModalManager& modals, ScreenManager& screens, Transform* parent);

}  // namespace pp
