/*
 * Builds the whole report as one HTML string from figures that are already tallied. ReportPage
 * writes the head, the summary tiles and then one card per chart. Each chart function fills a
 * chart description with points and hover texts, gives it to DrawChart and wraps the result in a
 * Card. Nothing is kept between calls and no file is touched: the caller saves the string and
 * supplies the names of the CSV files to link.
 */
#include "autoplay/ReportPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "autoplay/SvgChart.h"

namespace pp {
namespace {

// Set inside the page, so the report needs no stylesheet beside it. The class names are repeated
// in the markup below, so a rename has to be made in both places.
constexpr const char* kStyle = R"(
body { font: 15px/1.45 system-ui, sans-serif; color: #1d2433; background: #f4f6fa; margin: 0; }
main { max-width: 1000px; margin: 0 auto; padding: 24px; }
h1 { font-size: 26px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 0 0 6px; }
.sub { color: #5a6478; margin: 0 0 18px; }
.tiles { display: grid; grid-template-columns: repeat(auto-fill, minmax(140px, 1fr)); gap: 10px; margin-bottom: 18px; }
.tile { background: #fff; border-radius: 10px; padding: 10px 14px; box-shadow: 0 1px 3px #0002; }
.tile b { display: block; font-size: 24px; }
.tile span { color: #5a6478; font-size: 13px; }
.card { background: #fff; border-radius: 10px; padding: 14px 16px; margin-bottom: 16px; box-shadow: 0 1px 3px #0002; }
.card p { margin: 0 0 6px; color: #5a6478; font-size: 14px; }
.warning { background: #fde8e8; border: 2px solid #c62828; color: #8e1b1b; border-radius: 10px; padding: 12px 16px; margin-bottom: 16px; }
svg { width: 100%; height: auto; display: block; }
svg .title { font: 600 16px system-ui, sans-serif; fill: #1d2433; }
svg .legend { font: 13px system-ui, sans-serif; fill: #1d2433; }
svg .tick { font: 12px system-ui, sans-serif; fill: #5a6478; }
svg .axis { font: 600 13px system-ui, sans-serif; fill: #1d2433; }
svg .grid { stroke: #e3e7ef; stroke-width: 1; }
svg .axisline { stroke: #1d2433; stroke-width: 1.2; }
a { color: #0b5cad; }
)";

struct Totals {
    int attempts = 0, won = 0, wallsFailed = 0, gemsAdded = 0, chests = 0;
};

// Adds up raw counts so that ratios are taken once, over all plays. With 1 of 1 won on one level
// and 1 of 9 on another, the tile says 20% (2 of 10), not the 55.6% that averaging the two rates
// would give.
Totals Sum(const BalanceFigures& figures) {
    Totals t;
    for (const LevelFigures& l : figures.levels) {
        t.attempts += l.attempts;
        t.won += l.won;
        t.wallsFailed += l.wallsFailed;
        t.gemsAdded += l.gemsAdded;
        t.chests += l.chestsOpened;
    }
    return t;
}

// Both texts are escaped here, so callers pass plain text and not markup.
std::string Tile(const std::string& value, const std::string& what) {
    return fmt::format(R"(<div class="tile"><b>{}</b><span>{}</span></div>)", EscapeHtml(value),
                       EscapeHtml(what));
}

std::string Percent(double share) {
    return Decimal(share * 100) + "%";
}

// The summary's figures are read at a glance: one decimal is enough there (the CSV has three).
std::string OneDecimal(double value) {
    // 12.345 becomes 123.45, rounds to 123 and ends as 12.3.
    return Decimal(std::round(value * 10) / 10);
}

// The cast comes before the division, so 3 of 4 is 0.75 and not 0. With nothing to divide by the
// answer is 0, which keeps a report without plays free of NaN.
double Ratio(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

std::string SeedList(const std::vector<int>& seeds) {
    if (seeds.empty()) return "none";
    // Looks for the first neighbours that are not one apart; finding none means an unbroken run.
    // So 1, 2, 3 is written "1 to 3", while 1, 2 and 1, 3, 4 are listed in full. Only ascending
    // seeds are folded this way.
    const bool consecutive = std::adjacent_find(seeds.begin(), seeds.end(), [](int a, int b) {
                                 return b != a + 1;
                             }) == seeds.end();
    if (consecutive && seeds.size() > 2)
        return fmt::format("{} to {}", seeds.front(), seeds.back());
    std::string text;
    for (int seed : seeds)
        text += (text.empty() ? "" : ", ") + std::to_string(seed);
    return text;
}

// `how` is escaped but `chart` goes in as it is, because it holds DrawChart's markup; plain text
// must not be passed there.
std::string Card(const std::string& how, const std::string& chart) {
    return "<section class=\"card\"><p>" + EscapeHtml(how) + "</p>" + chart + "</section>\n";
}

XyChart LevelChart(const BalanceFigures& figures, std::string title, std::string yTitle) {
    XyChart chart;
    chart.title = std::move(title);
    chart.xTitle = "Level index";
    chart.yTitle = std::move(yTitle);
    chart.xMin = 0;
    // Indices count from 0, so 10 levels span 0 to 9. The size is made a double before 1 is taken
    // off: an empty list then gives -1, raised to 0, where an unsigned size would wrap to a huge
    // number.
    chart.xMax = std::max<double>(0, static_cast<double>(figures.levels.size()) - 1);
    return chart;
}

// One point per level index some run played.
template <class Value, class Tip>
ChartSeries PerLevel(const BalanceFigures& figures, std::string id, std::string label,
                     std::string color, MarkStyle style, Value value, Tip tip) {
    // A level nobody played gets no point at all, since a 0 would read as a level always lost. The
    // two zeros are the low and high ends of a range, which only the chest chart fills in.
    ChartSeries series{std::move(id), std::move(label), std::move(color), style, {}};
    for (const LevelFigures& l : figures.levels)
        if (l.attempts > 0) series.points.push_back({double(l.index), value(l), 0, 0, tip(l)});
    return series;
}

// Takes in the upper end of a range as well as the value, so with a mean of 4 and a latest of 7
// the axis reaches 7. A chart without points gives 0.
double MaxY(const XyChart& chart) {
    double top = 0;
    for (const ChartSeries& s : chart.series)
        for (const ChartPoint& p : s.points)
            top = std::max({top, p.y, p.high});
    return top;
}

std::string WinRateChart(const BalanceFigures& f) {
    XyChart chart = LevelChart(f, "Win rate per level", "Share of plays won");
    // The values are shares from 0 to 1 shown as percentages. Unlike the charts of counts, this
    // one does not take its top from MaxY.
    chart.yPercent = true;
    chart.series.push_back(PerLevel(
        f, "win-rate", "Won, of every play (retries included)", SeriesColor(0), MarkStyle::Bars,
        [](const LevelFigures& l) { return WinRate(l); },
        [](const LevelFigures& l) {
            return fmt::format("Level {}: won {} of {} plays ({})", l.index, l.won, l.attempts,
                               Percent(WinRate(l)));
        }));
    chart.series.push_back(PerLevel(
        f, "first-try-win-rate", "Won at the first try, of the runs reaching it", SeriesColor(1),
        MarkStyle::Line, [](const LevelFigures& l) { return FirstTryWinRate(l); },
        [](const LevelFigures& l) {
            return fmt::format("Level {}: won at the first try in {} of {} runs ({})", l.index,
                               l.firstTryWins, l.runs, Percent(FirstTryWinRate(l)));
        }));
    return Card(
        "Bars: the share of plays of each level index that were won. Line: the share of "
        "runs that won it at their first try. Low bars mark the levels that stop players.",
        DrawChart(chart));
}

std::string WallsChart(const BalanceFigures& f) {
    XyChart chart = LevelChart(f, "Walls failed per play", "Walls failed per play");
    chart.series.push_back(PerLevel(
        f, "walls-failed", "Walls failed, per play", SeriesColor(3), MarkStyle::Bars,
        [](const LevelFigures& l) { return PerAttempt(l.wallsFailed, l); },
        [](const LevelFigures& l) {
            return fmt::format("Level {}: {} walls failed in {} plays ({} of {} walls met)",
                               l.index, l.wallsFailed, l.attempts, l.wallsFailed, l.walls);
        }));
    // Set after the series is added, because MaxY sees only the points already on the chart.
    chart.yMax = MaxY(chart);
    return Card(
        "The walls the character fell at, on average per play of the level (a revive "
        "lets it fall again in the same play).",
        DrawChart(chart));
}

std::string GemsChart(const BalanceFigures& f) {
    XyChart chart = LevelChart(f, "Gems earned per play", "Gems per play");
    chart.series.push_back(PerLevel(
        f, "gems-added", "Added to the wallet (multiplier and chest rewards included)",
        SeriesColor(2), MarkStyle::Line,
        [](const LevelFigures& l) { return PerAttempt(l.gemsAdded, l); },
        [](const LevelFigures& l) {
            return fmt::format("Level {}: {} gems added in {} plays", l.index, l.gemsAdded,
                               l.attempts);
        }));
    chart.series.push_back(PerLevel(
        f, "gems-picked-up", "Picked up on the track", SeriesColor(5), MarkStyle::Line,
        [](const LevelFigures& l) { return PerAttempt(l.gems, l); },
        [](const LevelFigures& l) {
            return fmt::format("Level {}: {} gems picked up in {} plays", l.index, l.gems,
                               l.attempts);
        }));
    // Both series are in by now, so they share one scale and can be compared by height.
    chart.yMax = MaxY(chart);
    return Card(
        "Gems per play of each level index: picked up on the track, and what the wallet "
        "gained by the level's end.",
        DrawChart(chart));
}

std::string ChestChart(const BalanceFigures& f) {
    // Leaves before the axis is set up: with no chests it would run from 1 to 0.
    if (f.chests.empty())
        return Card("No run opened a chest: the level lines say no chest opened.", "");
    XyChart chart;
    chart.title = "Chest cadence";
    chart.xTitle = "Chest opened (1 = the first of a run)";
    chart.yTitle = "Level index";
    chart.xMin = 1;
    chart.xMax = static_cast<double>(f.chests.size());
    ChartSeries series{"chest-level",
                       "Level index it opened at: mean, with the earliest and latest",
                       SeriesColor(4),
                       MarkStyle::Range,
                       {}};
    for (const ChestFigures& c : f.chests) {
        // Each chest needs at least one level index, as the iterators of an empty list must not be
        // dereferenced. Indices 3, 5 and 4 give a range of 3 to 5 around a mean of 4.
        const auto [low, high] = std::minmax_element(c.levelIndices.begin(), c.levelIndices.end());
        series.points.push_back(
            {double(c.number), Mean(c.levelIndices), double(*low), double(*high),
             fmt::format("Chest {}: opened at level {} on average ({} to {}) in {} runs, {} "
                         "levels played since the one before",
                         c.number, Decimal(Mean(c.levelIndices)), *low, *high,
                         c.levelIndices.size(), Decimal(Mean(c.levelsPlayed)))});
    }
    chart.series.push_back(std::move(series));
    chart.yMax = MaxY(chart);
    return Card(
        "Where each chest of a run opens: a steady climb is a steady cadence; a steep "
        "step is a long wait for the next chest.",
        DrawChart(chart));
}

// `counts` is a pointer to member that picks which map of a MixBand to draw (moves, environments
// or rewards), so one function serves all three charts.
std::string MixChart(const BalanceFigures& f, const char* kind, const std::string& title,
                     const std::string& yTitle, std::map<std::string, int> MixBand::*counts,
                     const std::string& how) {
    StackedChart chart;
    chart.title = title;
    chart.xTitle = "Level indices";
    chart.yTitle = yTitle;
    chart.seriesPrefix = kind;
    // Gathers the names from all bands before any layer is made. The set gives one sorted order,
    // so a name keeps its colour and its place in the stack from band to band.
    std::set<std::string> names;
    for (const MixBand& band : f.bands) {
        chart.categories.push_back(band.firstIndex == band.lastIndex
                                       ? std::to_string(band.firstIndex)
                                       : fmt::format("{}–{}", band.firstIndex, band.lastIndex));
        chart.categoryIds.push_back(std::to_string(band.firstIndex));
        for (const auto& [name, count] : band.*counts)
            names.insert(name);
    }
    // An empty string, not an empty card, so the caller can tell that there was nothing to draw
    // and choose what to show.
    if (names.empty()) return "";
    size_t colour = 0;
    for (const std::string& name : names) {
        StackedChart::Layer layer{name, SeriesColor(colour++), {}};
        for (const MixBand& band : f.bands) {
            // A band without the name still adds a 0, since counts are matched to categories by
            // position. Bands {A: 2} and {B: 1} give A the counts 2, 0 and B the counts 0, 1.
            const auto it = (band.*counts).find(name);
            layer.counts.push_back(it == (band.*counts).end() ? 0 : it->second);
        }
        chart.layers.push_back(std::move(layer));
    }
    return Card(how, DrawChart(chart));
}

}  // namespace

std::string ReportPage(const BalanceFigures& f, const ReportFiles& files) {
    const Totals t = Sum(f);
    // Only the runs that finished are in `seeds`; the failed ones are listed apart, which is why
    // the warning below adds the two sizes for its total (2 failed and 8 finished: "2 of 10").
    const int runs = static_cast<int>(f.seeds.size());
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Pose Pass balancing report</title><style>";
    // Appended as it is and not passed through fmt::format, which would take the braces of the CSS
    // for placeholders.
    html += kStyle;
    html += "</style></head><body><main>\n<h1>Pose Pass balancing report</h1>\n";
    html += fmt::format(
        "<p class=\"sub\">{} run{} of {} levels each (a retry counts as a level), the bot at skill "
        "{}, seeds {}; every run from a fresh save.</p>\n",
        runs, runs == 1 ? "" : "s", f.levelsPerRun, Decimal(f.skill), SeedList(f.seeds));
    if (!f.Complete()) {
        html += fmt::format(
            "<div class=\"warning\" id=\"incomplete\"><b>Incomplete report:</b> "
            "{} of {} runs failed, and the figures below leave them out.<ul>",
            f.failed.size(), f.failed.size() + f.seeds.size());
        // The reason can quote a run's own error output, so it is escaped before it goes into the
        // page.
        for (const FailedRun& run : f.failed)
            html += fmt::format("<li data-failed-seed=\"{}\">Seed {}: {}</li>", run.seed, run.seed,
                                EscapeHtml(run.why));
        html += "</ul></div>\n";
    }
    html += "<div class=\"tiles\">";
    // Scaled to a percentage before rounding, so the one decimal belongs to the percentage: 7 of 9
    // gives 77.8%.
    html += Tile(OneDecimal(Ratio(t.won, t.attempts) * 100) + "%",
                 fmt::format("of {} plays won", t.attempts));
    html += Tile(OneDecimal(Ratio(t.wallsFailed, t.attempts)), "walls failed per play");
    html += Tile(OneDecimal(Ratio(t.gemsAdded, t.attempts)), "gems added per play");
    // Divided by finished runs, where the tiles before it divide by plays.
    html += Tile(OneDecimal(Ratio(t.chests, runs)), "chests opened per run");
    html += Tile(std::to_string(static_cast<int>(f.levels.size())), "level indices reached");
    html += Tile(fmt::format("{} of {}", f.bonusWon, f.bonusPlayed), "bonus levels won");
    html += "</div>\n";
    html += WinRateChart(f) + WallsChart(f) + GemsChart(f) + ChestChart(f);
    // Without any moves this adds nothing, and the page simply has no such card; the rewards chart
    // below behaves the same way.
    html += MixChart(f, "move", "Move mix", "Share of levels", &MixBand::moves,
                     "The moves of the levels played, by band of level indices (each level index "
                     "counted once per run; bonus levels left out).");
    const std::string environments =
        MixChart(f, "environment", "Environment mix", "Share of levels", &MixBand::environments,
                 "The environments of the levels played, by band of level indices (each level "
                 "index counted once per run; bonus levels left out).");
    // The one mix whose absence is stated on the page, so a reader does not take it for a chart
    // that was forgotten.
    html += environments.empty()
                ? Card("Environment mix: the level lines do not say their environment.", "")
                : environments;
    html += MixChart(f, "reward", "Chest rewards", "Share of rewards", &MixBand::rewards,
                     "The kinds of reward the chests granted, by band of the level indices they "
                     "opened at.");
    // Links are written only for a complete report, because otherwise RunReportFarm removes the
    // files they would lead to. Each name is used twice, as the link's target and as its text,
    // hence the numbered placeholders.
    if (f.Complete())
        html += fmt::format(
            "<section class=\"card\"><h2>The figures as CSV</h2><p>Beside this page: <a "
            "href=\"{0}\">{0}</a> (per level index), <a href=\"{1}\">{1}</a> (per chest), <a "
            "href=\"{2}\">{2}</a> (the mix by band); the level lines they come from, each with "
            "its run's seed: <a href=\"{3}\">{3}</a>.</p></section>\n",
            EscapeHtml(files.levelsCsv), EscapeHtml(files.chestsCsv), EscapeHtml(files.mixCsv),
            EscapeHtml(files.lines));
    else
        html +=
            "<section class=\"card\"><h2>The figures as CSV</h2><p>Not written: the report "
            "is incomplete.</p></section>\n";
    html += "</main></body></html>\n";
    return html;
}

}  // namespace pp
