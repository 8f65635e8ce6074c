#pragma once
// Haptic pulses for game moments, behind the player's switch (off unless stored on).
// A component of the hub.

#include <string_view>

#include "platform/scene/Component.h"

namespace pp {

class HapticsManager : public Cloneable<HapticsManager> {
  public:
    void MediumHaptic();
    void SoftHaptic();
    void ChangeHapticValue();

    bool HapticActive() const { return hapticActive_; }
    // Also stores the switch under "HapticActive" as 1 or 0.
    void SetHapticActive(bool active);

    // Handlers of the level manager's OnWin / OnLose.
    void SuccessHaptic();
    void FailureHaptic();

  protected:
    void Awake() override;

  private:
    bool hapticActive_ = false;
};

}  // namespace pp
