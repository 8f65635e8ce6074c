#pragma once
// The loading screen's progress bar: a filled image and its percentage, animated with the
// game's own tween engine on unscaled time.

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/MyTween.h"

namespace pp {

class Image;
class Text;

class LoadingBar : public Cloneable<LoadingBar> {
  public:
    Event<float> OnUpdateLoadingBar;  // every new progress value
    ObjectPtr<Image> m_FilledImage;
    ObjectPtr<Text> m_ProgressText;

    // Clamps to 0..1, fills the bar, writes the rounded percentage and raises the event.
    void SetProgress(float value);
    // Kills the running fill (without its completion) and fills from where the bar stands to
    // `target` over `duration` seconds, shaped by `curve` when given, then runs `then`.
    void SetProgressAnim(float target, float duration, std::function<void()> then = {},
                         TweenCurve curve = {});
    // Kills the running fill without its completion.
    void StopProgress();

    float fill() const;
    // The running fill, or null.
    const std::shared_ptr<DoFloat>& m_Tween() const { return live_.tween; }

  protected:
    void OnDisable() override { StopProgress(); }
    void OnDestroy() override { StopProgress(); }

  private:
    struct Live {
        std::shared_ptr<DoFloat> tween;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
