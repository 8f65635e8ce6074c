/*
 * Turns each call on a handle into a lookup of its id in the current engine's runner, followed by
 * a change to the tween found. When nothing is found, setters and commands do nothing and queries
 * answer false. No tween pointer is kept between calls, so a tween object reused under a new id is
 * out of an old handle's reach.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace pp {
namespace {
EasedTween* TweenOf(uint64_t id) {
    // Issued ids start at 1, so 0 marks an empty handle and needs no lookup.
    TweenRunner* runner = id ? TweenRunner::Existing() : nullptr;
    return runner ? runner->FindEased(id) : nullptr;
}
TweenState* StateOf(uint64_t id) {
    EasedTween* tween = TweenOf(id);
    return tween ? &tween->state : nullptr;
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* s = StateOf(id_)) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetCurve(TweenCurve curve) {
    if (EasedTween* t = TweenOf(id_)) t->SetCurve(std::move(curve));
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenState* s = StateOf(id_)) {
        // A pass count above 0 is what ends a tween, so a stored 0 would loop for ever just as -1
        // does.
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Counts from the tween's creation, not from this call: with 0.2 s already elapsed, a delay of
    // 0.5 leaves 0.3 s to wait.
    if (TweenState* s = StateOf(id_)) s->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetRealtime(bool realtime) {
    if (TweenState* s = StateOf(id_)) s->realtime = realtime;
    return *this;
}
TweenHandle& TweenHandle::SetOwner(const Object* owner) {
    if (TweenState* s = StateOf(id_)) {
        s->hasOwner = owner != nullptr;
        s->owner = owner ? owner->id() : ObjectId{};
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (EasedTween* t = TweenOf(id_)) t->OnComplete(std::move(callback));
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = StateOf(id_)) s->onUpdate = std::move(callback);
    return *this;
}
void TweenHandle::Pause() {
    if (TweenState* s = StateOf(id_)) s->paused = true;
}
void TweenHandle::Play() {
    if (TweenState* s = StateOf(id_)) s->paused = false;
}
void TweenHandle::Kill(bool complete) {
    if (EasedTween* t = TweenOf(id_)) t->Kill(complete);
}
bool TweenHandle::IsActive() const {
    const EasedTween* t = TweenOf(id_);
    // Run is checked too because a tween is still listed while its completion callback runs; the
    // handle already reads as inactive there.
    return t && t->Run();
}
bool TweenHandle::IsPlaying() const {
    const TweenState* s = StateOf(id_);
    return s && IsActive() && !s->paused;
}

}  // namespace pp
