#pragma once
// A player's finger for the headless autoplay: it watches the slide value it should reach (the
// front wall's or gate's pose), waits a reaction delay when the target changes, then drags the
// pointer toward it no faster than a finger moves, re-gripping when it runs out of screen. Below
// skill 1 it sometimes aims wide of the target on purpose. It only emits pointer events, so it
// plays through the same input path as a real finger, and draws from its own generator, never
// from the game's shared one.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Input.h"

namespace pp {

struct FingerBotDef {
    float skill = 1.0f;            // 1: always aims at the target; 0: misses about every other wall
    uint32_t seed = 1;             // the bot's own generator
    float reactionSeconds = 0.2f;  // after a new target appears
    float screenWidthsPerSecond = 1.5f;  // finger speed bound
    float missOffset = 0.25f;            // how far wide a deliberate miss aims (slide units)
    float tolerance = 0.004f;            // close enough: hold still
};

class FingerBot {
  public:
    explicit FingerBot(const FingerBotDef& def = {});

    // One frame: `target` is the slide value to reach (none: nothing ahead), `slide` the
    // character's slide value now, `slideGain` the slide change per screen width, `width` and
    // `height` the screen in pixels. Returns the pointer events for the frame (also queued).
    std::vector<InputEvent> Step(float dt, std::optional<float> target, float slide,
                                 float slideGain, int width, int height);

    // Where the bot aims for the current target (the target itself unless it chose to miss).
    std::optional<float> aim() const { return aim_; }
    int missesChosen() const { return misses_; }
    // Lifts the finger and forgets the target (a level ended).
    void Reset();

  private:
    float NextUnit();
    FingerBotDef def_;
    uint32_t state_;
    std::optional<float> target_, aim_;
    float waitLeft_ = 0;
    bool held_ = false;
    float x_ = 0;
    int misses_ = 0;
};

}  // namespace pp
