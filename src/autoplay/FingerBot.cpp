#include "autoplay/FingerBot.h"

#include <algorithm>
#include <cmath>

namespace pp {
namespace {

constexpr float kNewTargetEpsilon = 1e-4f;
// Re-grip this far from the edges, so a long drag has room on both sides.
constexpr float kGripMargin = 0.1f;

}  // namespace

FingerBot::FingerBot(const FingerBotDef& def) : def_(def), state_(def.seed ? def.seed : 1) {}

float FingerBot::NextUnit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
}

void FingerBot::Reset() {
    target_.reset();
    aim_.reset();
    waitLeft_ = 0;
    if (held_) Input::PointerUp({x_, 0});
    held_ = false;
}

std::vector<InputEvent> FingerBot::Step(float dt, std::optional<float> target, float slide,
                                        float slideGain, int width, int height) {
    std::vector<InputEvent> events;
    auto emit = [&](InputEvent::Kind kind, float x) {
        InputEvent e{kind, {x, height * 0.7f}};
        events.push_back(e);
        Input::Queue(e);
    };

    if (!target) {
        target_.reset();
        aim_.reset();
        return events;
    }
    if (!target_ || std::fabs(*target - *target_) > kNewTargetEpsilon) {
        target_ = target;
        waitLeft_ = def_.reactionSeconds;
        // Below skill 1 some targets are missed on purpose: aim to the side with more room.
        const float missChance = std::clamp(1.0f - def_.skill, 0.0f, 1.0f) * 0.5f;
        if (NextUnit() < missChance) {
            const float side = *target < 0.5f ? 1.0f : -1.0f;
            aim_ = std::clamp(*target + side * def_.missOffset, 0.0f, 1.0f);
            ++misses_;
        } else {
            aim_ = target;
        }
    }
    if (waitLeft_ > 0) {
        waitLeft_ -= dt;
        return events;
    }
    const float w = static_cast<float>(std::max(width, 1));
    if (slideGain <= 0) return events;
    const float error = *aim_ - slide;
    if (std::fabs(error) <= def_.tolerance) return events;

    if (!held_) {
        x_ = w * 0.5f;
        emit(InputEvent::Kind::PointerDown, x_);
        held_ = true;
        return events;  // the press itself does not move the pose
    }
    const float wantedDx = error * w / slideGain;
    const float maxDx = def_.screenWidthsPerSecond * w * dt;
    float next = x_ + std::clamp(wantedDx, -maxDx, maxDx);
    const float lo = w * kGripMargin * 0.5f, hi = w * (1 - kGripMargin * 0.5f);
    if (next < lo || next > hi) {
        // Out of screen: lift here and put the finger down again in the middle next frame.
        next = std::clamp(next, lo, hi);
        emit(InputEvent::Kind::PointerMove, next);
        emit(InputEvent::Kind::PointerUp, next);
        held_ = false;
        x_ = next;
        return events;
    }
    x_ = next;
    emit(InputEvent::Kind::PointerMove, x_);
    return events;
}

}  // namespace pp
