/*
 * Sends pulses to the haptic device while the player's switch is on. Awake restores the switch
 * from the saved value and ties the success and failure pulses to winning and losing.
 */
#include "services/HapticsManager.h"

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/haptics/HapticDevice.h"

namespace pp {

void HapticsManager::Awake() {
    // Going through the setter also writes the value back, so any stored non-zero becomes 1.
    SetHapticActive(Saved::Get(SaveKeys::HapticActive) != 0);
    IGameManager* hub = Hub();
    ILevelManager* lm = hub ? hub->LevelManager() : nullptr;
    // The switch is already restored here, so direct pulses work without a level manager.
    if (!lm) return;
    lm->OnWin.Add(this, [this] { SuccessHaptic(); });
    lm->OnLose.Add(this, [this] { FailureHaptic(); });
}

void HapticsManager::SetHapticActive(bool active) {
    hapticActive_ = active;
    Saved::Set(SaveKeys::HapticActive, active ? 1 : 0);
}

void HapticsManager::ChangeHapticValue() {
    SetHapticActive(!hapticActive_);
}

void HapticsManager::MediumHaptic() {
    if (hapticActive_) Haptics::Device().Pulse(HapticKind::MediumImpact);
}

void HapticsManager::SoftHaptic() {
    if (hapticActive_) Haptics::Device().Pulse(HapticKind::SoftImpact);
}

void HapticsManager::SuccessHaptic() {
    if (hapticActive_) Haptics::Device().Pulse(HapticKind::Success);
}

void HapticsManager::FailureHaptic() {
    if (hapticActive_) Haptics::Device().Pulse(HapticKind::Failure);
}

}  // namespace pp
