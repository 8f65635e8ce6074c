// SDL events as the game sees them: one primary pointer in drawable pixels, touches counted once.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/input/Input.h"
#include "platform/window/SdlInput.h"

namespace pp {
namespace {

// Feeds hand-made SDL events to a fresh SdlInput and checks what the static Input then reports.
// Small builders fill zeroed events, so the fields a test doesn't name stay zero. The pointer test
// runs a table of event lists, one frame per row; the key test handles two batches, a frame apart.
// In both, events go in first, BeginFrame comes next and the queries last. Input outlives each
// SdlInput, so it is reset around the tests.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. Passing
// SDL_MOUSE_TOUCHID as `touch` marks the event as one SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `down` expects a press during the frame, `held` a pointer still pressed at its end. A press and
// release within one frame therefore gives true and false.
struct Case {
    const char* name;
    int windowW, windowH, drawableW, drawableH;
    std::vector<SDL_Event> events;
    bool down, held;
    Vec2 position;
};

TEST(SdlInput, ThePrimaryPointerInDrawablePixels) {
    // Mouse positions scale by drawable over window size: 100 x 1080 / 540 = 200 and 200 x 1920 /
    // 960 = 400. Finger fractions multiply the drawable size directly: 0.5 x 1080 = 540 and 0.25 x
    // 1920 = 480.
    const Case cases[] = {
        {"mouse press on a high-DPI window",
         540,
         960,
         1080,
         1920,
         {MouseButton(true, 100, 200)},
         true,
         true,
         {200, 400}},
        {"press, drag and release in one frame",
         540,
         960,
         540,
         960,
         {MouseButton(true, 10, 10), MouseMotion(50, 60), MouseButton(false, 80, 90)},
         true,
         false,
         {80, 90}},
        {"the mouse copy of a touch is dropped",
         540,
         960,
         540,
         960,
         {MouseButton(true, 100, 200, SDL_TOUCH_MOUSEID)},
         false,
         false,
         {0, 0}},
        {"a finger steers in drawable pixels",
         540,
         960,
         1080,
         1920,
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
         true,
         true,
         {540, 480}},
        {"a second finger does not take over",
         540,
         960,
         540,
         960,
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f)},
         true,
         true,
         {270, 480}},
        {"the first finger's lift releases",
         540,
         960,
         540,
         960,
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f),
          Finger(SDL_FINGERUP, 1, 0.6f, 0.5f)},
         true,
         false,
         {324, 480}},
        {"the touch copy of a mouse press is dropped",
         540,
         960,
         540,
         960,
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         false,
         false,
         {0, 0}},
        {"a mouse press while a finger is down is ignored",
         540,
         960,
         540,
         960,
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(true, 5, 5), MouseButton(false, 5, 5)},
         true,
         true,
         {270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a pointer still held at the end of one row would leak into the next.
        Input::Reset();
        SdlInput input;
        input.SetSizes(c.windowW, c.windowH, c.drawableW, c.drawableH);
        // Handle returns true for dropped events too; its result says whether to go on, not
        // whether the event was used.
        for (const SDL_Event& e : c.events)
            EXPECT_TRUE(input.Handle(e));
        Input::BeginFrame();
        EXPECT_EQ(Input::GetPointerDown(), c.down);
        EXPECT_EQ(Input::GetPointer(), c.held);
        EXPECT_EQ(Input::pointerPosition(), c.position);
    }
    Input::Reset();
}

TEST(SdlInput, KeysTextAndQuit) {
    Input::Reset();
    SdlInput input;
    EXPECT_TRUE(input.Handle(KeyDown(SDLK_w)));
    EXPECT_TRUE(input.Handle(KeyDown(SDLK_r, true)));  // a held key's repeats are not presses
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::R));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed char array inside the event, so the copy is bounded and always
    // terminated.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    EXPECT_TRUE(input.Handle(text));
    EXPECT_TRUE(input.Handle(KeyDown(SDLK_BACKSPACE, true)));  // held backspace keeps deleting
    // Starts a second frame, so the text and the Backspace press are checked apart from the W
    // press.
    Input::BeginFrame();
    EXPECT_EQ(Input::typedText(), "Zoë");
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit request is the one event here that makes Handle return false.
    EXPECT_FALSE(input.Handle(quit));
    Input::Reset();
}

}  // namespace
}  // namespace pp
