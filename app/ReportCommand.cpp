/*
 * Turns the parsed options into the settings of a ReportFarm run, starts it and sums up its
 * result. Messages go to std::cerr, so `out` carries nothing but one JSON line that a script can
 * parse. Stopping works by polling StopSignal(), which stays 0 unless CatchStopSignals() was
 * called earlier.
 */
#include "ReportCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "StopSignals.h"
#include "autoplay/ReportFarm.h"
#include "platform/process/ChildProcess.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp {

int RunReportCommand(const ProgramOptions& options, std::ostream& out) {
    const std::filesystem::path page = std::filesystem::absolute(options.report);
    std::error_code ec;
    // Checked before minutes of play, not after.
    if (!std::filesystem::is_directory(page.parent_path(), ec)) {
        std::cerr << "posepass: --report: no folder " << page.parent_path().string()
                  << " to write the report in\n";
        return 2;
    }
    ReportFarmOptions farm;
    farm.program = ThisProgram();
    if (farm.program.empty()) return 1;  // the log says why
    farm.levels = options.levels;
    farm.skill = options.skill;
    // Without --seed the report starts at seed 1, not at the clock, so repeated reports use the
    // same seeds.
    farm.firstSeed = options.seed.value_or(1);
    farm.seeds = options.seeds;
    // More jobs than runs would sit idle: 4 seeds on 16 processors give 4 jobs.
    // hardware_concurrency() may return 0 when it cannot tell, hence the floor of 1.
    farm.jobs = std::min(
        options.seeds,
        options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    farm.page = page;
    farm.runArguments = {"--level-timeout", std::to_string(options.levelTimeout)};
    if (options.sdk)
        farm.runArguments.insert(farm.runArguments.end(), {"--sdk", ToString(*options.sdk)});
    farm.stopRequested = [] { return StopSignal() != 0; };
    const ReportFarmResult result = RunReportFarm(farm, std::cerr);
    // Tested before the summary, so a stopped report leaves `out` empty.
    if (result.stopped) {
        std::cerr << "posepass: the report's runs were stopped by " << StopSignalName()
                  << "; no report was written\n";
        return StopExitCode();
    }
    // An error does not return here: the summary below is still printed, with the failed seeds.
    if (!result.error.empty()) std::cerr << "posepass: " << result.error << "\n";
    nlohmann::ordered_json summary = {{"report", page.string()},
                                      {"written", result.written},
                                      {"complete", result.figures.Complete()},
                                      {"runs", result.figures.seeds.size()}};
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    for (const FailedRun& run : result.figures.failed)
        failed.push_back({{"seed", run.seed}, {"why", run.why}});
    summary["failed"] = failed;
    // The data files are named only for a written, complete report; otherwise both keys are
    // absent.
    if (result.written && result.figures.Complete()) {
        const ReportDataFiles beside = ReportFilesBeside(page);
        summary["csv"] = {beside.levelsCsv.string(), beside.chestsCsv.string(),
                          beside.mixCsv.string()};
        summary["lines"] = beside.lines.string();
    }
    out << summary.dump() << std::endl;
    return result.written && result.figures.Complete() ? 0 : 1;
}

}  // namespace pp
