#pragma once
// Lifetime statistics of play: plain counters and best runs. Values come from the preference
// store when the manager first runs; every change that must be saved raises OnStatChanged
// (the preferences manager writes it, the objectives manager checks it).

#include <map>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "scoring/GameStat.h"

namespace pp {

class StatisticsManager : public Cloneable<StatisticsManager> {
  public:
    GameStatMap stats;
    // Current length of each run; memory only.
    std::map<GameStatType, int> statsConsecutive;
    Event<GameStatRef> OnStatChanged;

    void increment(GameStatType gameStat, bool notify);
    void increment(GameStatType gameStat, int amount, bool notify);
    // Guards against increment(type, 42) silently meaning "by 1, notify".
    void increment(GameStatType gameStat, int amount) = delete;
    // Grows the run; copies it into the value (and notifies) only when it beats the best.
    void incrementConsecutive(GameStatType gameStat, int amount = 1);
    // Ends the run; the value is untouched and nothing is raised.
    void stopConsecutive(GameStatType gameStat);
    void replaceIfMax(GameStatType gameStat, int amount);
    void reset(GameStatType gameStat);
    // The live stat object.
    GameStatRef get(GameStatType gameStat);

    bool loaded() const { return !stats.empty(); }
    // Reads every value from the store (done when the manager first runs, or on first report).
    void LoadStats();

  protected:
    void Start() override;

  private:
    GameStat& Stat(GameStatType gameStat);
    void Notify(GameStat& stat);
};

}  // namespace pp
