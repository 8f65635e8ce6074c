#pragma once
// Frame time as the game reads it. Inside FixedUpdate and the physics step deltaTime is the
// fixed step. Headless runs advance the clock by exactly what the driver passes to Frame.

namespace pp {

struct TimeState {
    float deltaTime = 0;          // scaled, clamped by maximumDeltaTime
    float unscaledDeltaTime = 0;  // what the clock advanced this frame
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

// Read-mostly view of the current engine's clock.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double realtimeSinceStartup();
    static long frameCount();
};

}  // namespace pp
