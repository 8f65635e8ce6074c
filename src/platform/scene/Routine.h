#pragma once
// Timed routines as a list of steps: callbacks and waits, run by the engine's scheduler.
// A routine belongs to a component and stops when that component's object is destroyed or
// deactivated (disabling the component alone does not stop it). Started routines run
// synchronously up to their first wait; starting one on an inactive object is refused with a
// warning. Waits are checked from the next frame's routine stage on (Wait(0) is one frame);
// WaitEndOfFrame resumes at the end of the current frame.
//
//   StartRoutine(Routine().Wait(2.0f).Then([this] { Hide(); }));

#include <cstdint>
#include <functional>
#include <vector>

namespace pp {

using RoutineId = uint64_t;

class Routine {
  public:
    enum class StepKind {
        Call,
        WaitSeconds,
        WaitRealtime,
        WaitFrame,
        WaitEndOfFrame,
        WaitUntil,
        During
    };

    struct Step {
        StepKind kind = StepKind::Call;
        float seconds = 0;
        bool realtime = false;
        std::function<void()> call;
        std::function<bool()> until;
        std::function<void(float elapsed)> during;  // called every frame with seconds elapsed
    };

    Routine& Then(std::function<void()> call);
    // Game time: follows the time scale.
    Routine& Wait(float seconds);
    // Real time: ignores the time scale.
    Routine& WaitRealtime(float seconds);
    // Resumes at the routine stage of the next frame.
    Routine& WaitFrame();
    // Resumes at the end of this frame, after rendering.
    Routine& WaitEndOfFrame();
    // Checked once a frame; resumes on the first frame it returns true.
    Routine& WaitUntil(std::function<bool()> condition);
    // Calls `everyFrame(elapsed)` each frame for `seconds`, the last call with elapsed = seconds.
    Routine& During(float seconds, std::function<void(float elapsed)> everyFrame,
                    bool realtime = false);

    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
};

}  // namespace pp
