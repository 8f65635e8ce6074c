/*
 * Holds the statistics and the current run of each consecutive one. Changes go through Stat, which
 * loads the saved values on first use, and Notify then passes the shared entry to listeners such
 * as the objectives manager. The runs are not read from the save: loading sets them to 0.
 */
#include "scoring/StatisticsManager.h"

#include <vector>

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "core/SaveKeys.h"

namespace pp {

void StatisticsManager::Start() {
    // A report that came before the first run has loaded the values already; keep its run.
    if (!loaded()) LoadStats();
}

void StatisticsManager::LoadStats() {
    const auto all = AllGameStatTypes();
    const std::vector<GameStatType> types(all.begin(), all.end());
    stats.clear();
    for (GameStatType t : types)
        stats[t] =
            std::make_shared<GameStat>(t, Saved::Get(SaveKeys::Statistic, GameStatTypeName(t)));
    statsConsecutive.clear();
    for (GameStatType t : types)
        statsConsecutive[t] = 0;
}

GameStat& StatisticsManager::Stat(GameStatType gameStat) {
    // A report before the first run would otherwise find no entry; load on demand instead.
    if (!loaded()) LoadStats();
    GameStatRef& ref = stats[gameStat];
    if (!ref) ref = std::make_shared<GameStat>(gameStat, 0);
    return *ref;
}

void StatisticsManager::Notify(GameStat& stat) {
    OnStatChanged.Raise(stats[stat.type]);
}

void StatisticsManager::increment(GameStatType gameStat, bool notify) {
    increment(gameStat, 1, notify);
}

void StatisticsManager::increment(GameStatType gameStat, int amount, bool notify) {
    GameStat& s = Stat(gameStat);
    s.value = SaturatingAdd(s.value, amount);  // stored: never wraps
    if (notify) Notify(s);
}

void StatisticsManager::incrementConsecutive(GameStatType gameStat, int amount) {
    GameStat& s = Stat(gameStat);
    int& run = statsConsecutive[gameStat];
    run = SaturatingAdd(run, amount);
    // The statistic keeps the best run: with a best of 5, a run reaching 6 stores 6 and notifies,
    // while a new run at 1 changes nothing.
    if (run > s.value) {
        s.value = run;
        Notify(s);
    }
}

void StatisticsManager::stopConsecutive(GameStatType gameStat) {
    // Loading clears the runs, so it must come before a run is touched.
    if (!loaded()) LoadStats();
    statsConsecutive[gameStat] = 0;
}

void StatisticsManager::replaceIfMax(GameStatType gameStat, int amount) {
    GameStat& s = Stat(gameStat);
    if (s.value < amount) {
        s.value = amount;
        Notify(s);
    }
}

void StatisticsManager::reset(GameStatType gameStat) {
    GameStat& s = Stat(gameStat);
    // Only the value is cleared; the current run in statsConsecutive goes on.
    s.value = 0;
    Notify(s);
}

GameStatRef StatisticsManager::get(GameStatType gameStat) {
    // Called for its side effect: it loads or creates the entry, so the reference returned is not
    // null.
    Stat(gameStat);
    return stats[gameStat];
}

}  // namespace pp
