/*
 * Translates one SDL event at a time into Input calls, converting mouse points and finger
 * fractions to drawable pixels with the sizes last given to SetSizes, which must therefore be
 * refreshed when the window changes. mouseDown_ and fingerDown_ make the two devices exclude each
 * other: whichever presses first holds the pointer until its own release. Keys pass through
 * KeyOf's table, and unlisted ones are dropped.
 */
#include "platform/window/SdlInput.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace pp {
namespace {

// On false `out` is left unwritten, so the caller must not read it.
bool KeyOf(SDL_Keycode code, Key& out) {
    struct Pair {
        SDL_Keycode code;
        Key key;
    };
    static constexpr Pair kKeys[] = {
        {SDLK_SPACE, Key::Space},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},  // a phone's back button
        {SDLK_d, Key::D},
        {SDLK_n, Key::N},
        {SDLK_r, Key::R},
        {SDLK_w, Key::W},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
    };
    for (const Pair& p : kKeys)
        if (p.code == code) {
            out = p.key;
            return true;
        }
    return false;
}

}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A window size of zero would make ScaleX and ScaleY divide by zero; at least 1 keeps them
    // finite.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

float SdlInput::ScaleX() const {
    return static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
}
float SdlInput::ScaleY() const {
    return static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Mouse positions are in window points: with a 540 wide window and a 1080 wide
            // drawable, x 100 becomes 200.
            const Vec2 p{static_cast<float>(e.button.x) * ScaleX(),
                         static_cast<float>(e.button.y) * ScaleY()};
            // Only a press that was passed on gets its release: a click made while a finger is
            // down sets no flag, so its button-up is ignored too.
            if (e.type == SDL_MOUSEBUTTONDOWN && !fingerDown_) {
                mouseDown_ = true;
                Input::PointerDown(p);
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                mouseDown_ = false;
                Input::PointerUp(p);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            Input::PointerMove({static_cast<float>(e.motion.x) * ScaleX(),
                                static_cast<float>(e.motion.y) * ScaleY()});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger positions are fractions of the window, so x 0.5 on a 1080 wide drawable is
            // 540.
            const Vec2 p{e.tfinger.x * static_cast<float>(drawableWidth_),
                         e.tfinger.y * static_cast<float>(drawableHeight_)};
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) break;  // only the first finger steers
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                Input::PointerDown(p);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    Input::PointerMove(p);
                } else {
                    // A second finger still resting on the screen does not take over here; the
                    // pointer waits for a new press.
                    fingerDown_ = false;
                    Input::PointerUp(p);
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            if (!KeyOf(e.key.keysym.sym, key)) break;
            // Holding backspace in a text field keeps deleting; other keys act once per press.
            if (e.key.repeat && key != Key::Backspace) break;
            InputEvent ev{e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown
                                                : InputEvent::Kind::KeyUp};
            ev.key = key;
            Input::Queue(ev);
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace pp
