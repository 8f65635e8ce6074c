/*
 * Turns level manager events into SDK reports. Awake subscribes to start, next and restart; each
 * handler looks up the current level index and sends it, and the two finishing ones add the
 * properties built by GetGameEvents. Those properties combine the last collision counts handed in
 * with the state of the live level, so the counts must arrive before the level manager raises the
 * finishing event.
 */
#include "services/AnalyticsManager.h"

#include <string>

#include "core/Hub.h"
#include "services/PublisherSdk.h"

namespace pp {

// These targets go only with custom events; the start and finish reports take no target list.
AnalyticsManager::AnalyticsManager()
    : analyticsProviders_{AnalyticsTarget::Attribution, AnalyticsTarget::PublisherAnalytics,
                          AnalyticsTarget::GameplayAnalytics, AnalyticsTarget::ProductAnalytics,
                          AnalyticsTarget::AppUsageAnalytics} {}

void AnalyticsManager::Awake() {
    // Checked here for subscribing and again in each handler: switching off later silences the
    // reports, but switching on after Awake adds no subscriptions.
    if (!analyticsEnabled) return;
    ILevelManager* lm = LevelManager();
    if (!lm) return;
    lm->OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
    lm->OnNextLevel.Add(this, [this] { OnNextLevel(); });
    lm->OnRestartLevel.Add(this, [this] { OnRestartLevel(); });
}

ILevelManager* AnalyticsManager::LevelManager() {
    // The hub is asked only while the handle gives null. A failed lookup stores null, so the next
    // call tries again.
    if (ILevelManager* cached = levelManager_.Get()) return cached;
    IGameManager* hub = Hub();
    ILevelManager* lm = hub ? hub->LevelManager() : nullptr;
    levelManager_ = lm;
    return lm;
}

int AnalyticsManager::CurrentLevelIndex() {
    ILevelManager* lm = LevelManager();
    return lm ? lm->CurrentLevel() : 0;
}

void AnalyticsManager::OnLevelStarted() {
    if (!analyticsEnabled) return;
    PublisherSdk::ReportGameStarted(std::to_string(CurrentLevelIndex()));
}

// Raised before the level index moves on: the index is the level just won.
void AnalyticsManager::OnNextLevel() {
    if (!analyticsEnabled) return;
    PublisherSdk::ReportGameFinished(true, static_cast<float>(CurrentLevelIndex()),
                                     GetGameEvents());
}

void AnalyticsManager::OnRestartLevel() {
    if (!analyticsEnabled) return;
    // A restart counts as a lost game; the score sent is the level index, as for a win.
    PublisherSdk::ReportGameFinished(false, static_cast<float>(CurrentLevelIndex()),
                                     GetGameEvents());
}

void AnalyticsManager::TrackCustomEvent(const std::string& key, const SdkProperties& values) {
    if (!analyticsEnabled) return;
    PublisherSdk::ReportCustomEvent(key, values, analyticsProviders_);
}

void AnalyticsManager::NotifyCollisionEvents(const CollisionEvents& collisionEvents) {
    // Replaces the earlier counts, never adds to them.
    collisionEvents_ = collisionEvents;
}

SdkProperties AnalyticsManager::GetGameEvents() const {
    // With no level the multiplier falls back to 1 and bonusLevel to false.
    ILevel* level = ILevel::Instance();
    return {
        {"droppableCollidedCount", collisionEvents_.hittableCollidedCount},
        {"obstacleLostName", collisionEvents_.obstacleLostName},
        {"obstaclePassedCount", collisionEvents_.obstaclePassedCount},
        {"levelEndMultiplier", level ? level->CurrentBonusMultiplier() : 1},
        {"bonusLevel", level ? level->playingEndLevel : false},
    };
}

}  // namespace pp
