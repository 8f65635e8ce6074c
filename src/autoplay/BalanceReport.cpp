/*
 * Turns the JSON level lines of several autoplay runs into balance figures, and those figures into
 * three CSV texts. TallyRuns goes over the runs twice: the first pass fills the per-level, chest
 * and bonus counts, and the second sorts moves, environments and rewards into bands, whose width
 * depends on how many levels the first pass found. Both passes skip the lines IsLevelLine rejects,
 * so they see the same indices. Rates aren't stored: the CSV writers work them out from the raw
 * counts, and a zero divisor gives 0.
 */
#include "autoplay/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace pp {
namespace {

using nlohmann::json;

// A missing or non-numeric field reads as 0, so it adds nothing to a sum. A fractional number is
// cut towards zero.
int IntField(const json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_number() ? it->get<int>() : 0;
}

std::string TextField(const json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolField(const json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_boolean() && it->get<bool>();
}

// The environment the level was played in: "environment"."current" (or a plain name).
std::string EnvironmentOf(const json& line) {
    // Takes both shapes of the field; an object without a text "current" gives an empty name,
    // which TallyMix leaves uncounted.
    const auto it = line.find("environment");
    if (it == line.end()) return {};
    return it->is_object() ? TextField(*it, "current") : TextField(line, "environment");
}

// Chests opened in the run so far, as the line says (absent: as before).
int ChestsOpened(const json& line, int before) {
    const auto chest = line.find("chest");
    if (chest == line.end() || !chest->is_object()) return before;
    const auto level = chest->find("level");
    return level != chest->end() && level->is_number_integer() ? level->get<int>() : before;
}

// Grows the list so that a level's position equals its index; skipped indices get rows of zeros.
// Growing can move the elements, so a returned reference holds only until the next call that adds
// a level.
LevelFigures& LevelAt(BalanceFigures& figures, int index) {
    while (static_cast<int>(figures.levels.size()) <= index) {
        LevelFigures level;
        level.index = static_cast<int>(figures.levels.size());
        figures.levels.push_back(level);
    }
    return figures.levels[index];
}

// With width 3, index 7 falls in band 2, which covers 6 to 8; bands 0 and 1 are created on the way
// if they don't exist yet. The width must be above zero and the same for every call on one list.
MixBand& BandOf(std::vector<MixBand>& bands, int index, int width) {
    const size_t band = static_cast<size_t>(index / width);
    while (bands.size() <= band) {
        MixBand next;
        next.firstIndex = static_cast<int>(bands.size()) * width;
        next.lastIndex = next.firstIndex + width - 1;
        bands.push_back(next);
    }
    return bands[band];
}

void TallyRun(BalanceFigures& figures, const ReportRun& run) {
    std::set<int> reached, triedOnce;
    int chests = 0, sinceChest = 0;
    std::string why;
    for (const json& line : run.lines) {
        if (!IsLevelLine(line, figures.levelsPerRun, why)) continue;
        const int index = std::max(0, IntField(line, "index"));
        // Bonus levels and retries count here too, as the increment comes before either is told
        // apart.
        ++sinceChest;
        LevelFigures& level = LevelAt(figures, index);
        const int opened = ChestsOpened(line, chests);
        // The line holds a running total, so a rise from 1 to 3 records chests 2 and 3 at this
        // index. The first gets the levels played since the previous chest, the second gets 0.
        for (int n = chests + 1; n <= opened; ++n) {
            // One push is enough: each run walks the chest numbers up from 1 without gaps, so the
            // entries below n already exist.
            if (static_cast<int>(figures.chests.size()) < n) figures.chests.push_back({n, {}, {}});
            figures.chests[n - 1].levelIndices.push_back(index);
            figures.chests[n - 1].levelsPlayed.push_back(sinceChest);
            sinceChest = 0;
            ++level.chestsOpened;
        }
        // The maximum keeps a lower count on a later line from making the same chest count twice.
        chests = std::max(chests, opened);
        const std::string result = TextField(line, "result");
        if (BoolField(line, "bonusLevel")) {
            ++figures.bonusPlayed;
            figures.bonusWon += result == "won";
            figures.bonusGemsAdded += IntField(line, "gemsAdded");
            continue;
        }
        // If a run loses index 4 and then wins it, that adds 1 run, 2 attempts, 1 win and no
        // first-try win.
        if (reached.insert(index).second) ++level.runs;
        ++level.attempts;
        level.won += result == "won";
        level.lost += result == "lost";
        level.timeouts += result == "timeout";
        if (triedOnce.insert(index).second && result == "won") ++level.firstTryWins;
        level.walls += IntField(line, "walls");
        level.wallsFailed += IntField(line, "failed");
        level.gems += IntField(line, "gems");
        level.gemsAdded += IntField(line, "gemsAdded");
    }
}

// The mix, once every level's count is known (the bands' width follows the highest index).
void TallyMix(BalanceFigures& figures, const std::vector<ReportRun>& runs) {
    const int width = MixBandWidth(static_cast<int>(figures.levels.size()));
    for (const ReportRun& run : runs) {
        std::set<int> counted;
        std::string why;
        for (const json& line : run.lines) {
            if (!IsLevelLine(line, figures.levelsPerRun, why)) continue;
            const int index = std::max(0, IntField(line, "index"));
            MixBand& band = BandOf(figures.bands, index, width);
            // Rewards are counted before the skip below, so those granted on bonus levels and
            // retries are included.
            if (const auto rewards = line.find("rewards");
                rewards != line.end() && rewards->is_array())
                for (const json& reward : *rewards)
                    if (reward.is_object())
                        if (const std::string kind = TextField(reward, "kind"); !kind.empty())
                            ++band.rewards[kind];
            const std::string environment = EnvironmentOf(line);
            // The bonus test comes first and short-circuits, so a bonus line doesn't use up the
            // index's one count for the run.
            if (BoolField(line, "bonusLevel") || !counted.insert(index).second) continue;
            if (const std::string move = TextField(line, "move"); !move.empty()) ++band.moves[move];
            if (!environment.empty()) ++band.environments[environment];
        }
    }
    // The last band ends at the last index played.
    if (!figures.bands.empty())
        figures.bands.back().lastIndex =
            std::max(figures.bands.back().firstIndex, static_cast<int>(figures.levels.size()) - 1);
}

double Share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

}  // namespace

bool IsLevelLine(const json& line, int levelsPerRun, std::string& why) {
    if (!line.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto index = line.find("index");
    // Compared as long long, so a large value isn't narrowed to int before the range check. The
    // upper bound also limits how far LevelAt can grow the list.
    if (index == line.end() || !index->is_number_integer() || index->get<long long>() < 0 ||
        index->get<long long>() >= levelsPerRun) {
        why = fmt::format("no level index from 0 to {}", levelsPerRun - 1);
        return false;
    }
    if (TextField(line, "result").empty()) {
        why = "no result";
        return false;
    }
    return true;
}

int MixBandWidth(int levelCount) {
    // Rounds up: 23 levels give width 3 and eight bands, the last cut to 21 to 22. The minimum of
    // 1 keeps BandOf from dividing by zero when there are no levels.
    return std::max(1, (levelCount + 9) / 10);
}

BalanceFigures TallyRuns(const std::vector<ReportRun>& runs, int levelsPerRun, float skill) {
    BalanceFigures figures;
    figures.levelsPerRun = levelsPerRun;
    figures.skill = skill;
    for (const ReportRun& run : runs) {
        figures.seeds.push_back(run.seed);
        TallyRun(figures, run);
    }
    // Must follow the loop over all runs, since the band width is taken from the final size of the
    // level list. The list of failed runs is left empty here.
    TallyMix(figures, runs);
    return figures;
}

double WinRate(const LevelFigures& level) {
    return Share(level.won, level.attempts);
}

double FirstTryWinRate(const LevelFigures& level) {
    return Share(level.firstTryWins, level.runs);
}

double PerAttempt(int total, const LevelFigures& level) {
    return Share(total, level.attempts);
}

double Mean(const std::vector<int>& values) {
    if (values.empty()) return 0;
    // The 0LL start makes the sum run in long long, so adding many ints doesn't overflow int.
    return static_cast<double>(std::accumulate(values.begin(), values.end(), 0LL)) /
           static_cast<double>(values.size());
}

std::string Decimal(double value) {
    std::string text = fmt::format("{:.3f}", value);
    // Three decimals are always printed for a finite value, so the loop stops at the point at the
    // latest: 10.000 becomes "10." and then "10", keeping its whole-number zero.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        // An inner quote is doubled, so a"b is written as "a""b".
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::string LevelsCsv(const BalanceFigures& figures) {
    std::string csv =
        "level,runs,attempts,won,lost,timeouts,win_rate,first_try_win_rate,walls,walls_failed,"
        "walls_failed_per_attempt,gems_picked_up,gems_picked_up_per_attempt,gems_added,"
        "gems_added_per_attempt,chests_opened\n";
    // The arguments must stay in the order of the header's columns, as nothing else ties them
    // together.
    for (const LevelFigures& l : figures.levels)
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", l.index, l.runs,
                           l.attempts, l.won, l.lost, l.timeouts, Decimal(WinRate(l)),
                           Decimal(FirstTryWinRate(l)), l.walls, l.wallsFailed,
                           Decimal(PerAttempt(l.wallsFailed, l)), l.gems,
                           Decimal(PerAttempt(l.gems, l)), l.gemsAdded,
                           Decimal(PerAttempt(l.gemsAdded, l)), l.chestsOpened);
    return csv;
}

std::string ChestsCsv(const BalanceFigures& figures) {
    std::string csv =
        "chest,runs,mean_level,first_level,last_level,mean_levels_played_since_previous\n";
    for (const ChestFigures& c : figures.chests) {
        // Dereferencing the results needs a non-empty list; TallyRun ensures that by adding an
        // index right after it creates a chest entry. Each run adds one index per chest number, so
        // the list's size is the run count.
        const auto [low, high] = std::minmax_element(c.levelIndices.begin(), c.levelIndices.end());
        csv +=
            fmt::format("{},{},{},{},{},{}\n", c.number, c.levelIndices.size(),
                        Decimal(Mean(c.levelIndices)), *low, *high, Decimal(Mean(c.levelsPlayed)));
    }
    return csv;
}

std::string MixCsv(const BalanceFigures& figures) {
    std::string csv = "first_level,last_level,kind,name,count\n";
    // Names come out sorted because the counts are in a std::map. An empty map writes no rows, so
    // a band without counts doesn't appear.
    auto rows = [&](const MixBand& band, const char* kind,
                    const std::map<std::string, int>& counts) {
        for (const auto& [name, count] : counts)
            csv += fmt::format("{},{},{},{},{}\n", band.firstIndex, band.lastIndex, kind,
                               CsvCell(name), count);
    };
    for (const MixBand& band : figures.bands) {
        rows(band, "move", band.moves);
        rows(band, "environment", band.environments);
        rows(band, "reward", band.rewards);
    }
    return csv;
}

}  // namespace pp
