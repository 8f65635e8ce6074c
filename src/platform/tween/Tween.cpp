#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace pp {

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetCurve(TweenCurve curve) {
    if (curve) curve_ = std::move(curve);
    return *this;
}

void Tween::Kill(bool playOnComplete) {
    run_ = false;
    task_ = 0;
    // Taken out first: the callback may kill this tween again, or start others.
    std::function<void()> complete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (playOnComplete && complete) complete();
    if (TweenRunner* runner = TweenRunner::Existing()) runner->Remove(*this);
}

void Tween::Register() {
    TweenRunner::Current().Register(shared_from_this());
}

}  // namespace pp
