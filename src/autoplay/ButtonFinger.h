#pragma once
// The bot's finger on the interface: it presses a shown button where the player would, through
// the input queue (down on one frame, up on the next, at the middle of the button's rectangle
// on the screen), so the interface routes it as any touch and the button's own click runs.

#include <optional>

#include "platform/math/Math.h"

namespace pp {

class GameObject;

class ButtonFinger {
  public:
    // Before each engine frame, first: lifts a finger that went down in the frame before.
    void BeforeFrame();
    // Then, before the same frame: puts the finger down on `button` for it; false (and nothing
    // queued) when the button is not shown on a canvas now, or while a press is under way (from
    // the frame it goes down to the frame it comes up, so two presses never share a frame).
    bool Press(const GameObject& button);
    bool pressing() const { return down_.has_value() || liftedNow_; }
    void Reset();

  private:
    std::optional<Vec2> down_;  // where the finger is down
    bool liftedNow_ = false;    // it comes up in the coming frame
};

// Where `element` is on the screen now (the middle of its rectangle); none when not shown.
std::optional<Vec2> ElementCentreOnScreen(const GameObject& element);

}  // namespace pp
