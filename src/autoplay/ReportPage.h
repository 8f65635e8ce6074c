#pragma once
// The balancing report as one HTML page: its figures as inline SVG charts with a summary, and
// links to the CSV files beside it. Nothing on it is fetched: it opens from a disk, offline.

#include <string>

#include "autoplay/BalanceReport.h"

namespace pp {

struct ReportFiles {
    std::string levelsCsv, chestsCsv, mixCsv, lines;  // names beside the page, as links
};

std::string ReportPage(const BalanceFigures& figures, const ReportFiles& files);

}  // namespace pp
