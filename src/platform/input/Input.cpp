/*
 * Collects input events as they arrive and turns them into state that holds still for a frame.
 * Queue only stores an event; BeginFrame, called once a frame before anything reads input, replays
 * the queue in order and empties it. Presses, releases, key presses and typed text last until the
 * next BeginFrame, while the held pointer, its position, the claim and the screen size carry over.
 */
#include "platform/input/Input.h"

#include <array>

namespace pp {
namespace {

struct InputState {
    std::vector<InputEvent> queue;
    bool held = false, down = false, up = false;
    bool claimed = false;
    bool textInput = false;
    std::string typed;
    Vec2 position{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
    int width = 1080, height = 1920;
};

InputState& S() {
    static InputState s;
    return s;
}

}  // namespace

void Input::Queue(const InputEvent& e) {
    S().queue.push_back(e);
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.typed.clear();
    for (const InputEvent& e : s.queue) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // A claim lasts through the release and is dropped only by a fresh press.
                if (!s.held) s.claimed = false;
                // A press and release inside one frame still counts as a press this frame.
                s.down = !s.held || s.down;
                s.held = true;
                s.position = e.position;
                break;
            case InputEvent::Kind::PointerMove:
                s.position = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                // A release counts only if the pointer was held. After a press and release in one
                // frame, down and up are both true and held is false.
                s.up = s.held;
                s.held = false;
                s.position = e.position;
                break;
            case InputEvent::Kind::KeyDown:
                // The key is used as an index unchecked, so it must be below Key::Count.
                s.keyDown[static_cast<size_t>(e.key)] = true;
                break;
            case InputEvent::Kind::KeyUp:
                break;
            case InputEvent::Kind::Text:
                s.typed += e.text;
                break;
            case InputEvent::Kind::Resize:
                s.width = e.width;
                s.height = e.height;
                break;
        }
    }
    s.queue.clear();
}

void Input::Reset() {
    // Also drops queued events and returns the screen size to 1080 by 1920.
    S() = InputState{};
}
bool Input::GetPointerDown() {
    return S().down;
}
bool Input::GetPointerUp() {
    return S().up;
}
bool Input::GetPointer() {
    return S().held;
}
Vec2 Input::pointerPosition() {
    return S().position;
}
bool Input::GetKeyDown(Key k) {
    return S().keyDown[static_cast<size_t>(k)];
}
int Input::screenWidth() {
    return S().width;
}
int Input::screenHeight() {
    return S().height;
}
void Input::ClaimPointer() {
    // Only sets a flag: the pointer queries answer as before, so code that should yield must ask
    // IsPointerClaimed.
    S().claimed = true;
}
bool Input::IsPointerClaimed() {
    return S().claimed;
}
const std::string& Input::typedText() {
    // Refers to the live string, which the next BeginFrame clears; copy it to keep it.
    return S().typed;
}
void Input::SetTextInputActive(bool active) {
    S().textInput = active;
}
bool Input::textInputActive() {
    return S().textInput;
}

}  // namespace pp
