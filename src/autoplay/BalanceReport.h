#pragma once
// The balancing report's figures, tallied from the autoplay's level lines of several runs (each
// from a fresh save, one bot seed each): what a designer tuning the levels looks at. Read
// defensively: a field a line lacks counts as absent, never as a fault, so lines written before
// a field existed still tally.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pp {

// One run's output: its level lines in play order (the totals line apart).
struct ReportRun {
    int seed = 0;
    std::vector<nlohmann::json> lines;
};

// A run that did not finish: the report says so, and is marked incomplete.
struct FailedRun {
    int seed = 0;
    std::string why;  // "exit code 1: <its last error line>"
};

// A level index over every run, from its regular plays (its bonus level is counted apart).
struct LevelFigures {
    int index = 0;
    int runs = 0;      // runs that played it at least once
    int attempts = 0;  // plays, a retry counted again
    int won = 0, lost = 0, timeouts = 0;
    int firstTryWins = 0;  // runs that won it at their first attempt
    int walls = 0, wallsFailed = 0;
    int gems = 0;          // picked up on the track
    int gemsAdded = 0;     // added to the wallet (multiplier and chest rewards included)
    int chestsOpened = 0;  // openings at this index, its bonus level included
};

// The n-th chest opened in a run, over the runs that opened it.
struct ChestFigures {
    int number = 0;                 // 1 for the first chest of a run
    std::vector<int> levelIndices;  // the level index it opened at, one per run
    std::vector<int> levelsPlayed;  // levels played since the one before (or the start)
};

// Counts by name, for a band of level indices: the levels' moves and environments (each level
// index counted once per run, at its first play; "environment"."current") and the kinds of the
// chest rewards granted.
struct MixBand {
    int firstIndex = 0, lastIndex = 0;
    std::map<std::string, int> moves, environments, rewards;
};

struct BalanceFigures {
    int levelsPerRun = 0;  // levels each run played, a retry counted again
    float skill = 0;
    std::vector<int> seeds;  // of the runs tallied, in order
    std::vector<FailedRun> failed;
    std::vector<LevelFigures> levels;  // index 0 up to the highest played
    std::vector<ChestFigures> chests;
    std::vector<MixBand> bands;
    int bonusPlayed = 0, bonusWon = 0, bonusGemsAdded = 0;
    bool Complete() const { return failed.empty(); }
};

// Whether `line` is a level line a run of `levelsPerRun` levels can write (an object with its
// level index in range and a result); `why` says what is wrong otherwise.
bool IsLevelLine(const nlohmann::json& line, int levelsPerRun, std::string& why);

// The width of the mix's bands: ten bands over the indices played, at least one index each.
int MixBandWidth(int levelCount);

BalanceFigures TallyRuns(const std::vector<ReportRun>& runs, int levelsPerRun, float skill);

// The shares the page plots; 0 where there is nothing to divide.
double WinRate(const LevelFigures& level);          // won / attempts
double FirstTryWinRate(const LevelFigures& level);  // firstTryWins / runs
double PerAttempt(int total, const LevelFigures& level);
double Mean(const std::vector<int>& values);

// A figure in the CSV and on the page: up to three decimals, no trailing zeros ("0.5", "2").
std::string Decimal(double value);
// A CSV cell: quoted when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& text);

// The CSV files beside the page: per level index, per chest number, and the mix by band.
std::string LevelsCsv(const BalanceFigures& figures);
std::string ChestsCsv(const BalanceFigures& figures);
std::string MixCsv(const BalanceFigures& figures);

}  // namespace pp
