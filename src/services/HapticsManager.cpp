#include "services/HapticsManager.h"

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/haptics/HapticDevice.h"

namespace pp {

void HapticsManager::Awake() {
    SetHapticActive(Saved::Get(SaveKeys::HapticActive) != 0);
    IGameManager* hub = Hub();
    ILevelManager* lm = hub ? hub->LevelManager() : nullptr;
    if (!lm) return;
    lm->OnWin.Add(this, [this] { SuccessHaptic(); });
    lm->OnLose.Add(this, [this] { FailureHaptic(); });
}

void HapticsManager::SetHapticActive(bool active) {
    _hapticActive = active;
    Saved::Set(SaveKeys::HapticActive, active ? 1 : 0);
}

void HapticsManager::ChangeHapticValue() {
    SetHapticActive(!_hapticActive);
}

void HapticsManager::MediumHaptic() {
    if (_hapticActive) Haptics::Device().Pulse(HapticKind::MediumImpact);
}

void HapticsManager::SoftHaptic() {
    if (_hapticActive) Haptics::Device().Pulse(HapticKind::SoftImpact);
}

void HapticsManager::SuccessHaptic() {
    if (_hapticActive) Haptics::Device().Pulse(HapticKind::Success);
}

void HapticsManager::FailureHaptic() {
    if (_hapticActive) Haptics::Device().Pulse(HapticKind::Failure);
}

}  // namespace pp
