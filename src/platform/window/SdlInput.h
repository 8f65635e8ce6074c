#pragma once
// Turns SDL's mouse, touch, key and window events into the game's input queue: one primary
// pointer in drawable pixels, whether it comes from the mouse or the first finger down. Touch
// screens make SDL send every touch twice (as touch and as a mouse); the mouse copies are
// dropped, as are the touch copies SDL makes of mouse presses.

#include <SDL.h>

namespace pp {

class SdlInput {
  public:
    // Window size in points and drawable size in pixels: they differ on high-DPI screens.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Queues what `event` means for the game. Returns false for a request to quit.
    bool Handle(const SDL_Event& event);

  private:
    float ScaleX() const;
    float ScaleY() const;
    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool mouseDown_ = false;
};

}  // namespace pp
