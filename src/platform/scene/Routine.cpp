/*
 * Builds a routine as plain data: each call appends one step and returns the same routine, so
 * calls chain and steps stand in call order. Nothing runs or waits here; callbacks are moved into
 * their steps and kept for whoever walks the list.
 */
#include "platform/scene/Routine.h"

#include <utility>

namespace pp {

namespace {
Routine::Step MakeStep(Routine::StepKind kind) {
    // Fields the caller leaves alone keep the Step defaults: zero seconds, game time, empty
    // callbacks.
    Routine::Step s;
    s.kind = kind;
    return s;
}
}  // namespace

Routine& Routine::Then(std::function<void()> call) {
    Step s = MakeStep(StepKind::Call);
    s.call = std::move(call);
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::Wait(float seconds) {
    Step s = MakeStep(StepKind::WaitSeconds);
    s.seconds = seconds;
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::WaitRealtime(float seconds) {
    Step s = MakeStep(StepKind::WaitRealtime);
    s.seconds = seconds;
    // Set beside the kind so the flag names the clock here just as it does for During, which has
    // one kind for both clocks.
    s.realtime = true;
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::WaitFrame() {
    steps_.push_back(MakeStep(StepKind::WaitFrame));
    return *this;
}

Routine& Routine::WaitEndOfFrame() {
    steps_.push_back(MakeStep(StepKind::WaitEndOfFrame));
    return *this;
}

Routine& Routine::WaitUntil(std::function<bool()> condition) {
    Step s = MakeStep(StepKind::WaitUntil);
    s.until = std::move(condition);
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::During(float seconds, std::function<void(float elapsed)> everyFrame,
                         bool realtime) {
    Step s = MakeStep(StepKind::During);
    s.seconds = seconds;
    s.realtime = realtime;
    s.during = std::move(everyFrame);
    steps_.push_back(std::move(s));
    return *this;
}

}  // namespace pp
