#pragma once
// A driving beat under the run while fever lasts, so the speed-up is heard as well as seen. The
// game's one looping effect: every other sound is a one-shot.
// A component of the hub; it follows the fever manager's start and stop, and stays quiet when
// sound is off or the content has no "Sounds/feverPulse" loop.

#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace pp {

class FeverUrgency : public Cloneable<FeverUrgency> {
  public:
    static constexpr std::string_view LOOP_PATH = "Sounds/feverPulse";

    float volume = 0.5f;  // under the effects, not over them

    bool IsPlaying() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Begin();
    void End();

    VoiceId voice_ = 0;
};

}  // namespace pp
