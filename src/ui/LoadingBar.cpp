/*
 * Moves the bar's fill, percentage and event through one setter, so an animated fill reports its
 * steps just as a direct one does. One running tween is held at a time, and a new animation or a
 * stop kills it first.
 */
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pp {

// Without an image this is 0, so an animated fill then starts from 0 whatever was reported last.
float LoadingBar::fill() const {
    return m_FilledImage ? m_FilledImage->fillAmount : 0.0f;
}

void LoadingBar::SetProgress(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (m_FilledImage)
        m_FilledImage->fillAmount = v;
    else
        Log::Warning("LoadingBar '{}': no bar to fill", gameObject()->name());
    // Halves to even: 12.5 % reads 12 %.
    const long percent = std::lrint(static_cast<double>(v) * 100.0);
    if (m_ProgressText) m_ProgressText->SetText(std::to_string(percent) + "%");
    OnUpdateLoadingBar.Raise(v);
}

void LoadingBar::SetProgressAnim(float target, float duration, std::function<void()> then,
                                 TweenCurve curve) {
    // Two live tweens would both write the bar, so the old one goes first.
    StopProgress();
    live_.tween = MyTween::DoFloat(fill(), target, duration, [this](float v) { SetProgress(v); });
    live_.tween->SetCurve(std::move(curve));
    if (then) live_.tween->OnComplete(std::move(then));
}

void LoadingBar::StopProgress() {
    if (live_.tween) live_.tween->Kill(false);
    live_.tween.reset();
}

}  // namespace pp
