#include "obstacles/GemsManager.h"

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "obstacles/IGemPathGenerator.h"
#include "scoring/StatisticsManager.h"

namespace pp {

void GemsManager::Awake() {
    // unmultipliedGems_ needs no reset here: it starts at 0 with every scene, one scene per level.
    if (IGameManager* gm = Hub(); gm && gm->LevelManager())
        gm->LevelManager()->OnLevelChanged.Add(this, [this] { currentLevelGemsObtained_ = 0; });
    // gemUIPosition follows the on-screen gem counter once the HUD is in the scene.
}

void GemsManager::IncreaseGems(int newGems, bool isUnmultiply) {
    if (IGameManager* gm = Hub(); gm && gm->StatisticsManager())
        gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, newGems, true);
    if (isUnmultiply)
        unmultipliedGems_ = SaturatingAdd(unmultipliedGems_, newGems);
    else
        currentLevelGemsObtained_ = SaturatingAdd(currentLevelGemsObtained_, newGems);
    totalGems_ = SaturatingAdd(totalGems_, newGems);  // a stored counter never wraps
    OnGemsGained.Raise();
}

void GemsManager::SetTotalGems(int total) {
    totalGems_ = total;
    OnGemsGained.Raise();
}

bool GemsManager::Buy(int amount) {
    if (totalGems_ < amount) return false;
    totalGems_ -= amount;
    OnGemsLost.Raise();
    return true;
}

const GameObject* GemsManager::GetRandomGemPath() {
    return gemPathGenerator ? gemPathGenerator->GetRandomPath() : nullptr;
}

}  // namespace pp
