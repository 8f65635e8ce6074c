#pragma once
// Reports the start and the end of each game to the SDK's analytics, with a few per-level
// properties. A component of the hub.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/sdk/SdkTypes.h"
#include "services/CollisionEvents.h"

namespace pp {

class ILevelManager;

class AnalyticsManager : public Cloneable<AnalyticsManager> {
  public:
    AnalyticsManager();

    bool analyticsEnabled = true;  // false: the component does nothing at all

    void TrackCustomEvent(const std::string& key, const SdkProperties& values);
    void NotifyCollisionEvents(const CollisionEvents& collisionEvents);

    // The properties sent with a finished game, in this order: "droppableCollidedCount",
    // "obstacleLostName", "obstaclePassedCount", "levelEndMultiplier", "bonusLevel".
    SdkProperties GetGameEvents() const;

    const CollisionEvents& collisionEvents() const { return collisionEvents_; }
    const std::vector<AnalyticsTarget>& analyticsProviders() const { return analyticsProviders_; }

    void OnLevelStarted();
    void OnNextLevel();
    void OnRestartLevel();

  protected:
    void Awake() override;

  private:
    ILevelManager* LevelManager();
    int CurrentLevelIndex();

    Handle<ILevelManager> levelManager_;
    std::vector<AnalyticsTarget> analyticsProviders_;
    CollisionEvents collisionEvents_;
};

}  // namespace pp
