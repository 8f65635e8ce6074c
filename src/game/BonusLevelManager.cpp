/*
 * Draws bonus level templates, decides which level indexes are due one, and applies the bonus
 * environment and multiplier limit through the game manager.
 */
#include "game/BonusLevelManager.h"

#include "collections/EnvironmentManager.h"
#include "core/Hub.h"
#include "core/LevelRules.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "platform/scene/Random.h"

namespace pp {

GameObject* BonusLevelManager::GetBonusLevel() const {
    if (bonusLevelPrefabs.empty()) return nullptr;
    return bonusLevelPrefabs[static_cast<size_t>(
        Random::Range(0, static_cast<int>(bonusLevelPrefabs.size())))];
}

bool BonusLevelManager::IsBonusLevelIndex(int levelIndex) const {
    // Index 0 needs its own test because 0 is a multiple of everything, and checking the frequency
    // first prevents a modulo by zero.
    return levelIndex >= 1 && bonusLevelFrequency > 0 && levelIndex % bonusLevelFrequency == 0;
}

void BonusLevelManager::SetupBonusLevel() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (!gm) return;
    if (gm->EnvironmentManager()) gm->EnvironmentManager()->LoadEnvironment(Environment::Bonus);
    gm->deactivateFever = true;
    gm->SetMultiplierMaxValue(kGateCount);
}

}  // namespace pp
