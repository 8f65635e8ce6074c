#pragma once
// The primary pointer (mouse or first touch), the screen size and a few keys, as the game reads
// them during a frame. Backends (SDL, scripted) queue events; the Input frame stage applies them,
// so a frame sees one consistent state.

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

enum class Key { Space, Escape, D, N, R, W, Backspace, Return, Count };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resize, Text } kind;
    Vec2 position{};  // pixels, origin top-left (pointer events)
    Key key = Key::Space;
    int width = 0, height = 0;  // Resize
    std::string text{};         // Text: typed characters, UTF-8
};

class Input {
  public:
    // Backends and scripted drivers.
    static void Queue(const InputEvent& e);
    static void PointerDown(Vec2 p) { Queue({InputEvent::Kind::PointerDown, p}); }
    static void PointerMove(Vec2 p) { Queue({InputEvent::Kind::PointerMove, p}); }
    static void PointerUp(Vec2 p) { Queue({InputEvent::Kind::PointerUp, p}); }
    // Applies the queued events: called once per frame at the Input stage.
    static void BeginFrame();
    static void Reset();  // forget everything (tests)

    // Game code.
    static bool GetPointerDown();  // went down this frame
    static bool GetPointerUp();    // went up this frame
    static bool GetPointer();      // held
    static Vec2 pointerPosition();
    static bool GetKeyDown(Key k);
    // Characters typed this frame (UTF-8), for a focused text field.
    static const std::string& typedText();
    static int screenWidth();
    static int screenHeight();

    // The interface layer claims a press that starts on one of its targets (a button, a panel),
    // from the press until the release, so the game behind it does not also react to it.
    static void ClaimPointer();
    static bool IsPointerClaimed();

    // A text field has focus: the window backend turns the platform's text entry on.
    static void SetTextInputActive(bool active);
    static bool textInputActive();
    static void TypeText(std::string utf8) {
        InputEvent e{InputEvent::Kind::Text};
        e.text = std::move(utf8);
        Queue(e);
    }
};

}  // namespace pp
