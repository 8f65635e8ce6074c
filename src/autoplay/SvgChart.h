#pragma once
// Charts drawn as inline SVG, for the balancing report's page: a plain page a browser opens with
// nothing fetched. Every mark carries its figure (data-series, data-x, data-y) and a tooltip, so
// the page can be read back exactly and hovered by a designer.

#include <string>
#include <vector>

namespace pp {

enum class MarkStyle {
    Bars,   // one bar per point, side by side with the other bar series
    Line,   // points joined by a line (a gap where x has no point)
    Range,  // a vertical whisker from low to y... high, with a dot at y
};

struct ChartPoint {
    double x = 0, y = 0;
    double low = 0, high = 0;  // Range only
    std::string tip;           // the tooltip: what this figure is, in words
};

struct ChartSeries {
    std::string id;     // data-series on every mark
    std::string label;  // in the legend
    std::string color;  // CSS colour
    MarkStyle style = MarkStyle::Line;
    std::vector<ChartPoint> points;
};

struct XyChart {
    std::string title, xTitle, yTitle;
    double xMin = 0, xMax = 1;  // whole numbers on the x axis (level indices, chest numbers)
    double yMax = 1;            // the y axis starts at 0; yMax is rounded up to a tick
    bool yPercent = false;      // y is a share from 0 to 1, written as a percentage
    std::vector<ChartSeries> series;
};

// Bars stacked to 100% per category, one colour per name.
struct StackedChart {
    std::string title, xTitle, yTitle;
    std::vector<std::string> categories;  // along x, with their data-x
    std::vector<std::string> categoryIds;
    struct Layer {
        std::string name, color;
        std::vector<int> counts;  // one per category
    };
    std::vector<Layer> layers;
    std::string seriesPrefix;  // data-series is prefix + ":" + name
};

std::string DrawChart(const XyChart& chart);
std::string DrawChart(const StackedChart& chart);

// Text made safe inside HTML and SVG.
std::string EscapeHtml(const std::string& text);

// The n-th colour of a set easy to tell apart (it cycles past its end).
const char* SeriesColor(size_t n);

}  // namespace pp
