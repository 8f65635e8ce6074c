#pragma once
// Records the level manager's events in the order they are raised, following the level manager
// across scene reloads. Used by the headless driver's summary and by tests.

#include <string>
#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class LevelManager;

class LevelEventRecorder {
  public:
    LevelEventRecorder();
    ~LevelEventRecorder();
    LevelEventRecorder(const LevelEventRecorder&) = delete;
    LevelEventRecorder& operator=(const LevelEventRecorder&) = delete;

    // Subscribes to the scene's level manager when it is not the one followed already. Call it
    // after each scene build and before the scene's first frame to see every event.
    void Follow();
    void Follow(LevelManager& levelManager);

    // "OnLevelLoaded", "OnIsLevelStartedChange(true)", ... in raise order.
    const std::vector<std::string>& events() const { return events_; }
    int Count(const std::string& event) const;
    // Distinct events with their counts, in order of first appearance.
    std::vector<std::pair<std::string, int>> Counts() const;
    void Clear() { events_.clear(); }

  private:
    void Detach();

    Handle<LevelManager> followed_;
    std::vector<EventToken> tokens_;  // on followed_'s events, in subscription order
    EventToken initializedToken_ = 0;
    std::vector<std::string> events_;
};

}  // namespace pp
