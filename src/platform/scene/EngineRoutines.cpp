/*
 * Runs routines as lists of steps: call steps execute back to back, and a wait step parks the
 * routine until a later resume. StartRoutine runs the first stretch at once through Advance;
 * ResumeRoutines then tests the parked step and, once it is over, hands the routine back to
 * Advance. Stopping only sets a flag, and entries leave the list when the outermost ResumeRoutines
 * ends, so callbacks can start or stop routines during the walk.
 */
#include "platform/scene/EngineImpl.h"

#include "platform/scene/Log.h"

namespace pp {

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    Impl& m = *impl_;
    if (!owner || owner->destroyed_ || !owner->gameObject_ || owner->gameObject_->destroyed_ ||
        !owner->gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: \"{}\" is inactive or destroyed",
                     owner ? owner->name() : std::string("(null)"));
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    state->id = ++m.nextRoutine;
    state->owner = owner->id();
    state->steps = routine.steps();
    RoutineState* r = state.get();
    m.routines.push_back(std::move(state));
    RoutineId id = r->id;
    // Call steps ahead of the first wait run before the caller has the id.
    Advance(r);
    return id;
}

// Runs call steps until the next wait (which starts counting now) or the end.
void Engine::Advance(RoutineState* r) {
    Impl& m = *impl_;
    ++m.routineDepth;
    while (!r->stopped && r->index < r->steps.size()) {
        Routine::Step& s = r->steps[r->index];
        if (s.kind == Routine::StepKind::Call) {
            ++r->index;
            if (s.call) s.call();
            continue;
        }
        // The wait counts from the current clock, so overshoot is not carried over: with 0.3 s
        // frames, two 0.5 s waits begun at 0 end at 0.6 and 1.2.
        r->enteredFrame = time_.frameCount;
        r->start = s.realtime ? time_.unscaledTime : time_.time;
        break;
    }
    if (r->index >= r->steps.size()) r->stopped = true;
    --m.routineDepth;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    Impl& m = *impl_;
    using K = Routine::StepKind;
    ++m.routineDepth;
    const size_t n = m.routines.size();  // routines started now run from the next stage
    for (size_t i = 0; i < n; ++i) {
        RoutineState* r = m.routines[i].get();
        if (r->stopped) continue;
        if (!Object::Find(r->owner)) {
            r->stopped = true;
            continue;
        }
        Routine::Step& s = r->steps[r->index];
        bool resume = false;
        // An end-of-frame wait can resume in the frame that entered it; the others need a later
        // frame, so even a zero-second wait holds until then.
        if (endOfFrame) {
            resume = s.kind == K::WaitEndOfFrame;
        } else if (s.kind != K::WaitEndOfFrame && time_.frameCount > r->enteredFrame) {
            double now = s.realtime ? time_.unscaledTime : time_.time;
            double elapsed = now - r->start;
            switch (s.kind) {
                case K::WaitSeconds:
                case K::WaitRealtime:
                    // The tolerance absorbs clock rounding: a 0.1 s wait passes at 0.0999995 s
                    // elapsed.
                    resume = elapsed + kTimeEpsilon >= s.seconds;
                    break;
                case K::WaitFrame:
                    resume = true;
                    break;
                case K::WaitUntil:
                    resume = !s.until || s.until();
                    break;
                case K::During: {
                    // The last call gets the exact duration: for 0.5 s, readings of 0.3 and 0.6
                    // pass 0.3, then 0.5.
                    resume = elapsed + kTimeEpsilon >= s.seconds;
                    float e = resume ? s.seconds : static_cast<float>(elapsed);
                    if (s.during) s.during(e);
                    break;
                }
                default:
                    break;
            }
        }
        // The until or during callback may have stopped this routine, so the flag is read again.
        if (resume && !r->stopped) {
            ++r->index;
            Advance(r);
        }
    }
    if (--m.routineDepth == 0)
        std::erase_if(m.routines,
                      [](const std::unique_ptr<RoutineState>& r) { return r->stopped; });
}

void Engine::StopRoutine(RoutineId id) {
    if (id == 0) return;
    for (auto& r : impl_->routines)
        if (r->id == id) r->stopped = true;
}

void Engine::StopRoutines(const Component* owner) {
    if (!owner || impl_->routines.empty()) return;
    ObjectId id = owner->id();
    for (auto& r : impl_->routines)
        if (r->owner == id) r->stopped = true;
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : impl_->routines)
        if (!r->stopped) ++n;
    return n;
}

}  // namespace pp
