/*
 * Keeps the gem counts and tells listeners when the total changes. A pickup goes through
 * IncreaseGems, which updates the statistics, one of the two level counts and the total before
 * raising the event, so listeners read finished values. It also turns the counter's place on
 * screen into a world point for flying gems, and passes path requests to an optional generator.
 */
#include "obstacles/GemsManager.h"

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "obstacles/IGemPathGenerator.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scoring/StatisticsManager.h"

namespace pp {

void GemsManager::Awake() {
    // unmultipliedGems_ needs no reset here: it starts at 0 with every scene, one scene per level.
    if (IGameManager* gm = Hub(); gm && gm->LevelManager())
        gm->LevelManager()->OnLevelChanged.Add(this, [this] {
            // The total and the unmultiplied count are left alone when the level changes.
            currentLevelGemsObtained_ = 0;
            currentLevelGemsPickedUp_ = 0;
        });
    // Gives gemUIPosition a first value; callers can have it worked out again later.
    GemUIPosition();
}

Vec3 GemsManager::GemUIPosition() {
    IGameManager* gm = Hub();
    Camera* camera = gm ? gm->camera.Get() : nullptr;
    RectTransform* counter = gemUI.Get();
    if (!camera || !counter) return gemUIPosition;  // a scene without a camera or a counter
    const int width = Input::screenWidth(), height = Input::screenHeight();
    UiRect rect;
    // When the counter's rectangle cannot be determined, the last known position is returned
    // unchanged.
    if (!ElementRectInWindow(*counter->gameObject(), width, height, rect)) return gemUIPosition;
    // The middle of the counter: a rectangle at x 20 with width 40 gives 40.
    const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    gemUIPosition = ScreenToWorldPoint(*camera, centre, kGemUIDepth, width, height);
    return gemUIPosition;
}

void GemsManager::PickUpGem() {
    currentLevelGemsPickedUp_ = SaturatingAdd(currentLevelGemsPickedUp_, 1);
    IncreaseGems(1, false);
}

void GemsManager::IncreaseGems(int newGems, bool isUnmultiply) {
    if (IGameManager* gm = Hub(); gm && gm->StatisticsManager())
        gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_GEMS_COLLECTED, newGems, true);
    // A chest reward of 10 adds 10 to the unmultiplied count and to the total, and leaves the
    // multiplied count as it was.
    if (isUnmultiply)
        unmultipliedGems_ = SaturatingAdd(unmultipliedGems_, newGems);
    else
        currentLevelGemsObtained_ = SaturatingAdd(currentLevelGemsObtained_, newGems);
    totalGems_ = SaturatingAdd(totalGems_, newGems);  // a stored counter never wraps
    OnGemsGained.Raise();
}

// Overwrites the total without touching the level counts or the statistics, and raises the gained
// event even if the new total is lower.
void GemsManager::SetTotalGems(int total) {
    totalGems_ = total;
    OnGemsGained.Raise();
}

bool GemsManager::Buy(int amount) {
    // Spending the exact total is allowed: with 100 gems, a price of 100 leaves 0, while 101 is
    // refused.
    if (totalGems_ < amount) return false;
    totalGems_ -= amount;
    OnGemsLost.Raise();
    return true;
}

const GameObject* GemsManager::GetRandomGemPath() {
    return gemPathGenerator ? gemPathGenerator->GetRandomPath() : nullptr;
}

const GameObject* GemsManager::FindGemPath(std::string_view name) const {
    return gemPathGenerator ? gemPathGenerator->FindPath(name) : nullptr;
}

}  // namespace pp
