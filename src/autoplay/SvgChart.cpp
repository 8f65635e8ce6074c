/*
 * Builds two kinds of chart as SVG text: series over a numeric x axis, and shares stacked per
 * category. Both lay out the legend first, because its height decides where the plot starts and
 * how tall the picture is, and the opening tag needs that height. A Frame then turns values into
 * vertical positions for the grid and the marks alike, which keeps them aligned. Marks are
 * appended after the axis, so they are painted over the grid.
 */
#include "autoplay/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "autoplay/BalanceReport.h"

namespace pp {
namespace {

// Lengths are in view box units, not screen pixels. The margins leave 960 - 72 - 24 = 864 units
// for the plot's width.
constexpr double kWidth = 960;
constexpr double kPlotHeight = 240;
constexpr double kLeft = 72, kRight = 24, kBottom = 58;
constexpr double kTitleHeight = 30, kLegendRow = 22;
constexpr double kCharWidth = 7.2;  // of the 13 px legend text, for laying the legend out

struct Legend {
    std::string svg;
    double height = 0;
};

struct LegendItem {
    std::string label, color;
    bool line = false;
};

// The legend in rows under the title, as wide as the plot.
Legend DrawLegend(const std::vector<LegendItem>& items, double top) {
    Legend legend;
    double x = kLeft, y = top + 14;
    int rows = items.empty() ? 0 : 1;
    for (const LegendItem& item : items) {
        // The swatch and its gap take 22 and the space before the next item 18, so a label of 10
        // bytes needs 22 + 72 + 18 = 112.
        const double width = 22 + kCharWidth * static_cast<double>(item.label.size()) + 18;
        // The second test keeps an item wider than the plot on the row it starts, instead of
        // leaving an empty row above it.
        if (x + width > kWidth - kRight && x > kLeft) {
            x = kLeft;
            y += kLegendRow;
            ++rows;
        }
        if (item.line)
            legend.svg += fmt::format(
                R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="3"/>)",
                x, y - 4, x + 16, y - 4, item.color);
        else
            legend.svg +=
                fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="14" height="14" fill="{}"/>)", x,
                            y - 11, item.color);
        legend.svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="legend">{}</text>)", x + 22,
                                  y, EscapeHtml(item.label));
        x += width;
    }
    // Two rows take 2 * 22 + 6 = 50. Without items the height is 0 and the plot moves up.
    legend.height = rows * kLegendRow + (rows > 0 ? 6 : 0);
    return legend;
}

// A step of 1, 2, 2.5 or 5 times a power of ten, giving about `ticks` ticks up to `top`.
double NiceStep(double top, int ticks) {
    // Written as a negation so that NaN ends here too, along with zero and negatives, before the
    // logarithm.
    if (!(top > 0)) return 1;
    // For a top of 12 and 5 ticks, raw is 2.4 and power 1, so 2.5 is the first multiple that is
    // large enough. For 37, raw is 7.4 and the step becomes 10.
    const double raw = top / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    // A fallback for when rounding in the logarithm leaves even ten times the power below raw.
    return 10 * power;
}

std::string Number(double value) {
    return Decimal(value);
}

struct Frame {
    double top = 0;  // of the plot area
    double plotWidth = kWidth - kLeft - kRight;
    double yMax = 1;
    // SVG's y grows downwards, hence the subtraction: with yMax 50, a value of 10 lies 240 * 0.8 =
    // 192 below the top. yMax must not be 0.
    double Y(double value) const { return top + kPlotHeight * (1 - value / yMax); }
    double Bottom() const { return top + kPlotHeight; }
};

std::string Open(double height, const std::string& title) {
    return fmt::format(
               R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {:.0f}" role="img" aria-label="{}">)",
               kWidth, height, EscapeHtml(title)) +
           fmt::format(R"(<text x="{}" y="20" class="title">{}</text>)", kLeft, EscapeHtml(title));
}

// The y axis with its grid, ticks and title.
std::string YAxis(const Frame& frame, bool percent, const std::string& title) {
    std::string svg;
    const double step = NiceStep(frame.yMax, 5);
    // Each tick is computed from its index, so rounding errors do not add up, and the small
    // tolerance keeps the topmost tick. A yMax of 1 gives a step of 0.2 and six ticks.
    for (int i = 0; i * step <= frame.yMax + 1e-9; ++i) {
        const double value = i * step;
        const double y = frame.Y(value);
        svg += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" class="grid"/>)", kLeft,
                           y, kWidth - kRight, y);
        svg += fmt::format(R"(<text x="{}" y="{:.1f}" class="tick" text-anchor="end">{}</text>)",
                           kLeft - 8, y + 4, percent ? Number(value * 100) + "%" : Number(value));
    }
    const double middle = frame.top + kPlotHeight / 2;
    // The text is turned about its own anchor point, so it stays centred on the middle of the
    // plot.
    svg += fmt::format(
        R"svg(<text x="18" y="{:.1f}" class="axis" text-anchor="middle" transform="rotate(-90 18 {:.1f})">{}</text>)svg",
        middle, middle, EscapeHtml(title));
    svg += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" class="axisline"/>)", kLeft,
                       frame.Bottom(), kWidth - kRight, frame.Bottom());
    return svg;
}

std::string XTitle(const Frame& frame, const std::string& title) {
    return fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="axis" text-anchor="middle">{}</text>)",
                       kLeft + frame.plotWidth / 2, frame.Bottom() + 46, EscapeHtml(title));
}

// Carries the figures before any scaling or clipping, so a percentage series still reports its
// share from 0 to 1. The leading space lets it follow the previous attribute directly.
std::string Mark(const ChartSeries& series, const ChartPoint& point) {
    return fmt::format(R"( data-series="{}" data-x="{}" data-y="{}")", EscapeHtml(series.id),
                       Number(point.x), Number(point.y));
}

// Browsers show a title element inside a shape as its tooltip, so the result has to go between the
// shape's tags.
std::string Tip(const std::string& tip) {
    return tip.empty() ? std::string() : "<title>" + EscapeHtml(tip) + "</title>";
}

}  // namespace

// One pass over the input, so the ampersands it writes are not escaped again. Quotes are covered
// because the result also goes into attributes. Bytes of multi-byte UTF-8 characters pass through
// unchanged.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

const char* SeriesColor(size_t n) {
    // Told apart side by side in a stacked bar: no two neighbours of one hue.
    static const char* const kColors[] = {
        "#0072b2", "#e69f00", "#009e73", "#d55e00", "#cc79a7", "#56b4e9", "#f0e442", "#5d3a9b",
        "#999999", "#8c510a", "#e7298a", "#66a61e", "#1f3b73", "#80cdc1", "#b2182b", "#000000"};
    // With 16 colours, index 16 gives the first one again.
    return kColors[n % (sizeof kColors / sizeof kColors[0])];
}

std::string DrawChart(const XyChart& chart) {
    std::vector<LegendItem> items;
    for (const ChartSeries& s : chart.series)
        items.push_back({s.label, s.color, s.style != MarkStyle::Bars});
    const Legend legend = DrawLegend(items, kTitleHeight);
    Frame frame;
    frame.top = kTitleHeight + legend.height + 8;
    // The top is raised to a whole number of steps: a yMax of 37 has a step of 10 and ends at 40.
    // Percentages keep the full range whatever yMax says.
    frame.yMax = chart.yPercent
                     ? 1.0
                     : NiceStep(chart.yMax, 5) * std::ceil(chart.yMax / NiceStep(chart.yMax, 5));
    // A chart whose yMax is 0 would otherwise divide by zero in Frame::Y.
    if (!(frame.yMax > 0)) frame.yMax = 1;
    const double height = frame.Bottom() + kBottom;
    std::string svg = Open(height, chart.title) + legend.svg;
    svg += YAxis(frame, chart.yPercent, chart.yTitle);

    // One slot per whole x, both ends included: 1 to 10 makes 10 slots of 86.4 units. The minimum
    // of 1 keeps the division below valid.
    const int slots = std::max(1, static_cast<int>(std::lround(chart.xMax - chart.xMin)) + 1);
    const double slot = frame.plotWidth / slots;
    // The half puts a mark in the middle of its slot; with those 10 slots, x = 1 lands at 72 +
    // 43.2 = 115.2.
    auto centre = [&](double x) { return kLeft + slot * (x - chart.xMin + 0.5); };
    // x ticks: whole numbers, about fifteen at most.
    const int xStep = static_cast<int>(std::max(1.0, NiceStep(slots, 15)));
    for (int x = static_cast<int>(chart.xMin); x <= chart.xMax; ++x) {
        // Counted from xMin, so the first x has a label. Forty slots give a step of 5, and from 1
        // the labels run 1, 6, 11.
        if ((x - static_cast<int>(chart.xMin)) % xStep != 0) continue;
        svg += fmt::format(
            R"(<text x="{:.1f}" y="{:.1f}" class="tick" text-anchor="middle">{}</text>)", centre(x),
            frame.Bottom() + 18, x);
    }
    svg += XTitle(frame, chart.xTitle);

    // Counted ahead of drawing, because the width of a bar depends on how many bar series share
    // the slot.
    const int barSeries = static_cast<int>(
        std::count_if(chart.series.begin(), chart.series.end(),
                      [](const ChartSeries& s) { return s.style == MarkStyle::Bars; }));
    int bar = 0;
    for (const ChartSeries& s : chart.series) {
        svg += fmt::format(R"(<g class="series" data-series-id="{}">)", EscapeHtml(s.id));
        if (s.style == MarkStyle::Bars) {
            // The bars together fill the middle 80% of a slot: two series in a slot of 86.4 get
            // 34.56 each. The minimum width keeps bars visible in a crowded chart.
            const double width = std::max(1.0, slot * 0.8 / std::max(1, barSeries));
            for (const ChartPoint& p : s.points) {
                const double x = centre(p.x) - slot * 0.4 + width * bar;
                // A bar above the axis is cut at the top of the plot, while its data-y keeps the
                // real value.
                const double y = frame.Y(std::min(p.y, frame.yMax));
                svg += fmt::format(
                    R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" fill="{}"{}>{}</rect>)",
                    x, y, width, frame.Bottom() - y, s.color, Mark(s, p), Tip(p.tip));
            }
            // Advances for bar series alone, so a line listed between two of them leaves no hole.
            ++bar;
        } else {
            // Joined where the x values follow on; a level no run reached leaves a gap.
            std::string path;
            // Two below xMin, so a first point at xMin does not count as following on and the path
            // opens with a move.
            double lastX = chart.xMin - 2;
            for (const ChartPoint& p : s.points) {
                // Points at 3, 4 and 6 give move, line, move. Points must come in ascending x to
                // be joined.
                path += fmt::format("{}{:.2f},{:.2f} ", p.x == lastX + 1 ? "L" : "M", centre(p.x),
                                    frame.Y(p.y));
                lastX = p.x;
            }
            if (s.style == MarkStyle::Line && !path.empty())
                svg += fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="2.5"/>)",
                                   path, s.color);
            // Dots shrink with the slot, within limits: a slot of 10 gives a radius of 3.
            const double dot = std::clamp(slot * 0.3, 2.0, 5.0);
            for (const ChartPoint& p : s.points) {
                // The whisker is written before the circle, so the dot lies on top of it.
                if (s.style == MarkStyle::Range)
                    svg += fmt::format(
                        R"(<line x1="{0:.2f}" y1="{1:.2f}" x2="{0:.2f}" y2="{2:.2f}" stroke="{3}" stroke-width="2" data-low="{4}" data-high="{5}"/>)",
                        centre(p.x), frame.Y(p.low), frame.Y(p.high), s.color, Number(p.low),
                        Number(p.high));
                svg += fmt::format(
                    R"(<circle cx="{:.2f}" cy="{:.2f}" r="{:.1f}" fill="{}"{}>{}</circle>)",
                    centre(p.x), frame.Y(p.y), dot, s.color, Mark(s, p), Tip(p.tip));
            }
        }
        svg += "</g>";
    }
    return svg + "</svg>";
}

std::string DrawChart(const StackedChart& chart) {
    std::vector<LegendItem> items;
    for (const StackedChart::Layer& layer : chart.layers)
        items.push_back({layer.name, layer.color, false});
    const Legend legend = DrawLegend(items, kTitleHeight);
    Frame frame;
    frame.top = kTitleHeight + legend.height + 8;
    // Shares of one category add up to 1, so the axis needs no rounding.
    frame.yMax = 1;
    const double height = frame.Bottom() + kBottom;
    std::string svg = Open(height, chart.title) + legend.svg;
    svg += YAxis(frame, true, chart.yTitle);
    const size_t slots = std::max<size_t>(1, chart.categories.size());
    const double slot = frame.plotWidth / static_cast<double>(slots);
    for (size_t c = 0; c < chart.categories.size(); ++c) {
        const double x = kLeft + slot * static_cast<double>(c);
        svg += fmt::format(
            R"(<text x="{:.1f}" y="{:.1f}" class="tick" text-anchor="middle">{}</text>)",
            x + slot / 2, frame.Bottom() + 18, EscapeHtml(chart.categories[c]));
        // A layer with fewer counts than there are categories counts as 0 for the rest.
        int total = 0;
        for (const StackedChart::Layer& layer : chart.layers)
            total += c < layer.counts.size() ? layer.counts[c] : 0;
        // Leaves before the division by total. The category's label is already drawn, so it keeps
        // its place with no bar.
        if (total == 0) continue;
        // Layers pile up from the bottom in their listed order: counts 3 and 1 give shares 0.75
        // and 0.25, so the second spans 0.75 to 1.
        double below = 0;
        for (const StackedChart::Layer& layer : chart.layers) {
            const int count = c < layer.counts.size() ? layer.counts[c] : 0;
            if (count == 0) continue;
            const double share = static_cast<double>(count) / total;
            const double yTop = frame.Y(below + share), yBottom = frame.Y(below);
            // categoryIds is read with the index of categories, so it needs an entry for each of
            // them.
            svg += fmt::format(
                R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" fill="{}" data-series="{}:{}" data-x="{}" data-y="{}"><title>{}</title></rect>)",
                x + slot * 0.15, yTop, slot * 0.7, yBottom - yTop, layer.color,
                EscapeHtml(chart.seriesPrefix), EscapeHtml(layer.name),
                EscapeHtml(chart.categoryIds[c]), count,
                EscapeHtml(fmt::format("{} {}: {}, {} of {} ({}%)", chart.xTitle,
                                       chart.categories[c], layer.name, count, total,
                                       Number(share * 100))));
            below += share;
        }
    }
    svg += XTitle(frame, chart.xTitle);
    return svg + "</svg>";
}

}  // namespace pp
