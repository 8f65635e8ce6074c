#pragma once
// posepass --report: the balancing report, played by copies of this program.

#include <iosfwd>

#include "ProgramOptions.h"

namespace pp {

// Plays the report's runs and writes it; prints a one-line JSON summary on `out`. Returns 0 when
// the whole report was written, 1 when a run failed (the page says so) or nothing could be
// written, 2 when the page's folder is missing, 128 + a signal that stopped it.
int RunReportCommand(const ProgramOptions& options, std::ostream& out);

}  // namespace pp
