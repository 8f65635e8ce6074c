#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"

namespace pp {

namespace {
// Without an engine (plain unit tests of game logic) the clock reads as a default, stopped one.
const TimeState& Clock() {
    static const TimeState idle;
    return Engine::HasCurrent() ? Engine::Current().time() : idle;
}
}  // namespace

float Time::deltaTime() {
    return Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
float Time::timeScale() {
    return Clock().timeScale;
}
double Time::time() {
    return Clock().time;
}
double Time::realtimeSinceStartup() {
    return Clock().realtimeSinceStartup;
}
long Time::frameCount() {
    return Clock().frameCount;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (Engine::HasCurrent() && seconds > 0) Engine::Current().time().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (Engine::HasCurrent()) Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace pp
