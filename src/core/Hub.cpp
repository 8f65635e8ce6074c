/*
 * Gives the hub's interfaces their shared steps: finding the hub and the running level, advancing
 * the level index and deriving level values.
 */
#include "core/Hub.h"

#include <algorithm>

#include "core/LevelIndex.h"
#include "core/LevelRules.h"
#include "core/SingleInstance.h"
#include "platform/scene/Engine.h"

namespace pp {

IGameManager* Hub() {
    return SingleInstance<IGameManager>::Get();
}

int ILevelManager::NextLevelIndex() const {
    return SaturatingAdd(currentLevel_, 1);
}

void ILevelManager::SetIsLevelStarted(bool started) {
    // Set before the event, so a listener reading IsLevelStarted() sees the new value.
    isLevelStarted_ = started;
    OnIsLevelStartedChange.Raise(started);
}

ILevel* ILevel::Instance() {
    if (ILevel* cached = instance_.Get()) return cached;
    if (!Engine::HasCurrent()) return nullptr;
    ILevel* found = FindObjectOfType<ILevel>();
    instance_ = found;
    return found;
}

int ILevel::GetNumberOfStencilsInLevel() const {
    const float share = LEVELS_REDUCTION * static_cast<float>(stencils.size());
    return RoundHalfToEven(share);
}

int ILevel::CurrentBonusMultiplier() const {
    // A stored 4 means 3 gates passed; a stored 1 gives 0, raised to 1.
    return std::clamp(currentBonusMultiplier - 1, 1, kGateCount);
}

}  // namespace pp
