#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace pp {
namespace {
TweenState* StateOf(uint64_t id) {
    TweenRunner* runner = id ? TweenRunner::Existing() : nullptr;
    return runner ? runner->Find(id) : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = StateOf(id_)) s->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = StateOf(id_)) {
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (TweenState* s = StateOf(id_)) s->delay = seconds;
    return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
    if (TweenState* s = StateOf(id_)) s->realtime = realtime;
    return *this;
}
Tween& Tween::SetOwner(const Object* owner) {
    if (TweenState* s = StateOf(id_)) {
        s->hasOwner = owner != nullptr;
        s->owner = owner ? owner->id() : ObjectId{};
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = StateOf(id_)) s->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = StateOf(id_)) s->onUpdate = std::move(callback);
    return *this;
}
void Tween::Pause() {
    if (TweenState* s = StateOf(id_)) s->paused = true;
}
void Tween::Play() {
    if (TweenState* s = StateOf(id_)) s->paused = false;
}
void Tween::Kill(bool complete) {
    if (StateOf(id_)) TweenRunner::Existing()->Kill(id_, complete);
}
bool Tween::IsActive() const {
    return StateOf(id_) != nullptr;
}
bool Tween::IsPlaying() const {
    const TweenState* s = StateOf(id_);
    return s && !s->paused;
}

}  // namespace pp
