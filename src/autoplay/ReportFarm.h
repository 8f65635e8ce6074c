#pragma once
// The balancing report's runs: the same levels played once per bot seed, each run a copy of the
// game in a process of its own with a fresh save in a scratch folder (removed after), several at
// once. Their level lines are gathered, tallied and written as the page and its CSV files.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "autoplay/BalanceReport.h"

namespace pp {

struct ReportFarmOptions {
    std::string program;  // the game's own binary, started once per run
    // Given to every run besides --headless --autoplay --levels --skill --seed --data-dir.
    std::vector<std::string> runArguments;
    int levels = 10;
    float skill = 1;
    int firstSeed = 1;
    int seeds = 1;
    int jobs = 1;                // runs at once
    std::filesystem::path page;  // the HTML file; the CSV files go beside it
    // Asked while the runs play: true stops them (each is asked to stop, then waited for).
    std::function<bool()> stopRequested;
};

// The files beside a page "x/report.html": its figures as CSV ("x/report-levels.csv",
// "-chests.csv", "-mix.csv") and the runs' level lines they come from, each with its run's
// "seed" put first ("x/report-lines.jsonl").
struct ReportDataFiles {
    std::filesystem::path levelsCsv, chestsCsv, mixCsv, lines;
    std::vector<std::filesystem::path> All() const { return {levelsCsv, chestsCsv, mixCsv, lines}; }
};
ReportDataFiles ReportFilesBeside(const std::filesystem::path& page);

struct ReportFarmResult {
    BalanceFigures figures;
    bool stopped = false;  // stopRequested ended the runs: nothing was written
    bool written = false;  // the page (and, when complete, the files beside it) are on disk
    std::string error;     // why nothing could be written or run
};

// Plays the runs and writes the report. A failed run (an exit code other than 0, a line that is
// no level line, no totals line) is named on the page, which then says it is incomplete, and
// the files beside it are not written (any from before are removed: the page would link them).
// `log` gets a line per failed run.
ReportFarmResult RunReportFarm(const ReportFarmOptions& options, std::ostream& log);

}  // namespace pp
