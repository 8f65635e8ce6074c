#include "obstacles/GemsManager.h"

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "obstacles/IGemPathGenerator.h"
#include "scoring/StatisticsManager.h"

namespace pp {

void GemsManager::Awake() {
    // unMulitplyedems needs no reset here: it starts at 0 with every scene, one scene per level.
    if (IGameManager* gm = Hub(); gm && gm->LevelManager())
        gm->LevelManager()->OnLevelChanged.Add(this, [this] { _currentLevelGemsObtained = 0; });
    // gemUIPosition follows the on-screen gem counter once the HUD is in the scene.
}

void GemsManager::IncreaseGems(int newGems, bool isUnmultiply) {
    if (IGameManager* gm = Hub(); gm && gm->StatisticsManager())
        gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, newGems, true);
    if (isUnmultiply)
        unMulitplyedems = SaturatingAdd(unMulitplyedems, newGems);
    else
        _currentLevelGemsObtained = SaturatingAdd(_currentLevelGemsObtained, newGems);
    _totalGems = SaturatingAdd(_totalGems, newGems);  // a stored counter never wraps
    OnGemsGained.Raise();
}

void GemsManager::SetTotalGems(int total) {
    _totalGems = total;
    OnGemsGained.Raise();
}

bool GemsManager::Buy(int amount) {
    if (_totalGems < amount) return false;
    _totalGems -= amount;
    OnGemsLost.Raise();
    return true;
}

const GameObject* GemsManager::GetRandomGemPath() {
    return gemPathGenerator ? gemPathGenerator->GetRandomPath() : nullptr;
}

}  // namespace pp
