// The balancing report's tally and page, from small hand-made runs whose figures are worked out
// by hand: each level index over the runs, the chest cadence, the mix, and the page's marks.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "autoplay/BalanceReport.h"
#include "autoplay/ReportPage.h"

namespace pp {
namespace {

using nlohmann::json;

// Two runs of four levels. Seed 1 loses level 0, wins it (a chest opens), wins level 1 and its
// bonus level (a second chest); its lines name the environment plainly, as lines once did.
// Seed 2 wins level 0 on a line written before lines had a chest or an environment, then loses
// level 1, times out on it and wins it (its first chest), its lines naming the environment
// under "current"; a line no run of four levels can write is left out.
std::vector<ReportRun> TwoRuns() {
    // A chest shows as a rise of chest.level from one line to the next: 0 to 1 on the second line,
    // no change on the third, 1 to 2 on the bonus line. The loss on the first line keeps the win
    // after it from being a first-try win.
    ReportRun first{1,
                    {json::parse(R"({"index":0,"move":"Simple_flip","walls":3,"failed":1,
                        "result":"lost","gems":5,"gemsAdded":5,"bonusLevel":false,
                        "environment":"Forest","chest":{"level":0},"rewards":[]})"),
                     json::parse(R"({"index":0,"move":"Simple_flip","walls":3,"failed":0,
                        "result":"won","gems":9,"gemsAdded":100,"bonusLevel":false,
                        "environment":"Forest","chest":{"level":1},
                        "rewards":[{"kind":"Gems"},{"kind":"Pose"}]})"),
                     json::parse(R"({"index":1,"move":"Moonwalk","walls":4,"failed":0,
                        "result":"won","gems":7,"gemsAdded":40,"bonusLevel":false,
                        "environment":"Forest","chest":{"level":1},"rewards":[]})"),
                     json::parse(R"({"index":1,"move":"Wave","walls":5,"failed":2,
                        "result":"won","gems":30,"gemsAdded":30,"bonusLevel":true,
                        "environment":"Gym","chest":{"level":2},
                        "rewards":[{"kind":"Gems"}]})")}};
    // The first line has no chest, so the tally must read that as no chest opened; the rise from 0
    // to 1 comes on the last line. The index 9 line carries a win and 1000 gems, which would show
    // in the sums if it were counted. Without it this run has four plays.
    ReportRun second{2,
                     {json::parse(R"({"index":0,"move":"Simple_flip","walls":3,"failed":0,
                        "result":"won","gems":8,"gemsAdded":50})"),
                      json::parse(R"({"index":1,"move":"Moonwalk","walls":4,"failed":2,
                        "result":"lost","gems":3,"gemsAdded":3,
                        "environment":{"current":"Beach, north","collecting":"Gym","tiles":1},
                        "chest":{"level":0},"rewards":[]})"),
                      json::parse(R"({"index":1,"move":"Moonwalk","walls":4,"failed":1,
                        "result":"timeout","gems":2,"gemsAdded":2,"environment":{"current":"Beach, north"},
                        "chest":{"level":0},"rewards":[]})"),
                      json::parse(R"({"index":9,"result":"won","gemsAdded":1000})"),
                      json::parse(R"({"index":1,"move":"Moonwalk","walls":4,"failed":0,
                        "result":"won","gems":6,"gemsAdded":20,"environment":{"current":"Beach, north"},
                        "chest":{"level":1},"rewards":[{"kind":"Gems","text":"You won 9 gems"}]})")}};
    return {first, second};
}

TEST(BalanceReport, TalliesEachLevelIndexOverTheRuns) {
    // The 4 is the number of levels in each run, which also bounds the indices taken; the 0.8 is
    // the skill, which the page repeats in its summary.
    const BalanceFigures f = TallyRuns(TwoRuns(), 4, 0.8f);
    EXPECT_EQ(f.seeds, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.levelsPerRun, 4);
    EXPECT_TRUE(f.Complete());
    ASSERT_EQ(f.levels.size(), 2u);
    const LevelFigures& zero = f.levels[0];
    EXPECT_EQ(zero.index, 0);
    EXPECT_EQ(zero.runs, 2);
    // Two plays from seed 1 and one from seed 2: a retry adds an attempt but not a run.
    EXPECT_EQ(zero.attempts, 3);
    EXPECT_EQ(zero.won, 2);
    EXPECT_EQ(zero.lost, 1);
    EXPECT_EQ(zero.timeouts, 0);
    // Only seed 2 won at its first play here; seed 1 won on its retry.
    EXPECT_EQ(zero.firstTryWins, 1);
    EXPECT_EQ(zero.walls, 9);
    EXPECT_EQ(zero.wallsFailed, 1);
    // The gems picked up are 5 + 9 + 8 and the gems added 5 + 100 + 50, so lost plays count in
    // both sums.
    EXPECT_EQ(zero.gems, 22);
    EXPECT_EQ(zero.gemsAdded, 155);
    EXPECT_EQ(zero.chestsOpened, 1);
    // The bonus level is apart from level 1's plays, but its chest counts at index 1.
    const LevelFigures& one = f.levels[1];
    EXPECT_EQ(one.index, 1);
    EXPECT_EQ(one.runs, 2);
    // One play from seed 1 and three from seed 2 (lost, timed out, won). The bonus level has index
    // 1 too and would make it five.
    EXPECT_EQ(one.attempts, 4);
    EXPECT_EQ(one.won, 2);
    EXPECT_EQ(one.lost, 1);
    EXPECT_EQ(one.timeouts, 1);
    EXPECT_EQ(one.firstTryWins, 1);
    EXPECT_EQ(one.walls, 16);
    // A timed-out play counts its walls as well: 0 + 2 + 1 + 0 failed, out of four plays of 4
    // walls.
    EXPECT_EQ(one.wallsFailed, 3);
    EXPECT_EQ(one.gems, 18);
    EXPECT_EQ(one.gemsAdded, 65);
    // Seed 1's second chest, opened on the bonus line, and seed 2's first.
    EXPECT_EQ(one.chestsOpened, 2);
    EXPECT_EQ(f.bonusPlayed, 1);
    EXPECT_EQ(f.bonusWon, 1);
    EXPECT_EQ(f.bonusGemsAdded, 30);

    ASSERT_EQ(f.chests.size(), 2u);
    EXPECT_EQ(f.chests[0].number, 1);
    // The two lists run side by side, one entry for each run that opened this chest, in run order:
    // seed 1 at index 0, seed 2 at index 1.
    EXPECT_EQ(f.chests[0].levelIndices, (std::vector<int>{0, 1}));
    // The plays up to and including the one that opened the chest: two for seed 1, four for seed
    // 2, whose line at index 9 is not among them.
    EXPECT_EQ(f.chests[0].levelsPlayed, (std::vector<int>{2, 4}));
    EXPECT_EQ(f.chests[1].number, 2);
    EXPECT_EQ(f.chests[1].levelIndices, (std::vector<int>{1}));
    // Counted from the previous chest, not from the start of the run: seed 1 played level 1 and
    // then the bonus level.
    EXPECT_EQ(f.chests[1].levelsPlayed, (std::vector<int>{2}));
}

TEST(BalanceReport, TheCsvFilesHoldTheFigures) {
    const BalanceFigures f = TallyRuns(TwoRuns(), 4, 0.8f);
    // Win rates divide by attempts (2 of 3 is 0.667) but first-try win rates by runs (1 of 2 is
    // 0.5). The other averages are per attempt, such as 155 / 3 = 51.667 gems added.
    EXPECT_EQ(LevelsCsv(f),
              "level,runs,attempts,won,lost,timeouts,win_rate,first_try_win_rate,walls,"
              "walls_failed,walls_failed_per_attempt,gems_picked_up,gems_picked_up_per_attempt,"
              "gems_added,gems_added_per_attempt,chests_opened\n"
              "0,2,3,2,1,0,0.667,0.5,9,1,0.333,22,7.333,155,51.667,1\n"
              "1,2,4,2,1,1,0.5,0.5,16,3,0.75,18,4.5,65,16.25,2\n");
    // Chest 1 came at indices 0 and 1, a mean of 0.5, after 2 and 4 plays, a mean of 3. Only one
    // run reached chest 2, so its row has that run's values alone.
    EXPECT_EQ(ChestsCsv(f),
              "chest,runs,mean_level,first_level,last_level,mean_levels_played_since_previous\n"
              "1,2,0.5,0,1,3\n"
              "2,1,1,1,1,2\n");
    // Each level index once per run, at its first play (the line without an environment
    // counts its move only); bonus levels are left out of the moves and environments.
    EXPECT_EQ(MixCsv(f),
              "first_level,last_level,kind,name,count\n"
              "0,0,move,Simple_flip,2\n"
              "0,0,environment,Forest,1\n"
              "0,0,reward,Gems,1\n"
              "0,0,reward,Pose,1\n"
              "1,1,move,Moonwalk,2\n"
              "1,1,environment,\"Beach, north\",1\n"
              "1,1,environment,Forest,1\n"
              "1,1,reward,Gems,2\n");
}

TEST(BalanceReport, MixBandsAreATenthOfTheLevels) {
    // The width is a tenth of the levels rounded up, hence the step between 10 and 11 and between
    // 100 and 101. The four levels of the other tests give bands of one index each.
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {100, 10}, {101, 11}};
    for (const auto& [levels, width] : cases)
        EXPECT_EQ(MixBandWidth(levels), width) << levels;
    // The last band ends at the last index played.
    std::vector<ReportRun> runs{{1, {}}};
    // Each line is a list of pairs that start with a string, which nlohmann::json builds as an
    // object.
    for (int i = 0; i < 13; ++i)
        runs[0].lines.push_back({{"index", i}, {"move", "Kick"}, {"result", "won"}});
    const BalanceFigures f = TallyRuns(runs, 13, 1);
    // 13 levels give a width of 2, so the bands are 0 to 1, 2 to 3 and so on up to 10 to 11, and a
    // seventh with index 12 alone.
    ASSERT_EQ(f.bands.size(), 7u);
    EXPECT_EQ(f.bands[0].firstIndex, 0);
    EXPECT_EQ(f.bands[0].lastIndex, 1);
    EXPECT_EQ(f.bands[6].firstIndex, 12);
    EXPECT_EQ(f.bands[6].lastIndex, 12);
    EXPECT_EQ(f.bands[6].moves.at("Kick"), 1);
}

TEST(BalanceReport, ALevelLineHasAnIndexInRangeAndAResult) {
    struct Case {
        const char* line;
        const char* why;  // empty: a level line
    };
    // With four levels the indices end at 3, so 3 passes and 4 does not. The index must be a JSON
    // number and the result a JSON string: a quoted 2 and a bare 7 are both refused.
    const Case cases[] = {
        {R"({"index":0,"result":"won"})", ""},
        {R"({"index":3,"result":"lost"})", ""},
        {R"({"index":4,"result":"won"})", "no level index from 0 to 3"},
        {R"({"index":-1,"result":"won"})", "no level index from 0 to 3"},
        {R"({"index":"2","result":"won"})", "no level index from 0 to 3"},
        {R"({"result":"won"})", "no level index from 0 to 3"},
        {R"({"index":1})", "no result"},
        {R"({"index":1,"result":7})", "no result"},
        {R"([1,2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string why;
        // The first character of an empty reason is the terminating zero, so the right side is
        // true just for the lines that should pass.
        EXPECT_EQ(IsLevelLine(json::parse(c.line), 4, why), *c.why == 0) << c.line;
        // The reason must also stay empty for a line that passes.
        EXPECT_EQ(why, c.why) << c.line;
    }
}

TEST(BalanceReport, FiguresAreWrittenToThreeDecimals) {
    // Zeros at the end are dropped along with a bare point, and a small negative value that rounds
    // to zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {0.5, "0.5"},       {2, "2"},       {1.0 / 3, "0.333"},
        {2.0 / 3, "0.667"}, {1234.5, "1234.5"}, {-0.0001, "0"}, {-2.25, "-2.25"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Decimal(value), text) << value;
    EXPECT_EQ(CsvCell("Moonwalk"), "Moonwalk");
    // A cell is quoted when it holds a comma or a quote, and a quote inside it is doubled; a plain
    // name stays as it is.
    EXPECT_EQ(CsvCell("Beach, north"), "\"Beach, north\"");
    EXPECT_EQ(CsvCell("say \"hi\""), "\"say \"\"hi\"\"\"");
}

using Mark = std::tuple<std::string, std::string, std::string>;  // series, x, y

// Collects the figures the page's chart marks carry in their data attributes. A multiset keeps
// repeats, so a mark drawn twice makes a comparison fail.
std::multiset<Mark> Marks(const std::string& page) {
    std::multiset<Mark> marks;
    // The three attributes must stand next to each other in this order, or the mark is not found.
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain one.
    const std::regex mark(R"re(data-series="([^"]+)" data-x="([^"]+)" data-y="([^"]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), mark);
         it != std::sregex_iterator(); ++it)
        marks.insert({(*it)[1], (*it)[2], (*it)[3]});
    return marks;
}

TEST(ReportPage, EveryChartMarkCarriesItsFigure) {
    // The summary figures looked for further down follow from this tally: 4 wins in the 7 plays
    // that are not bonus levels make 57.1%, and 3 chests over 2 runs make 1.5.
    const BalanceFigures f = TallyRuns(TwoRuns(), 4, 0.8f);
    const std::string page =
        ReportPage(f, {"r-levels.csv", "r-chests.csv", "r-mix.csv", "r-lines.jsonl"});
    // The same values as in the CSV files, rounded the same way. The bonus level's move and
    // environment, Wave and Gym, have no mark, but its chest reward is one of the two Gems at
    // index 1.
    const std::multiset<Mark> expected = {
        {"win-rate", "0", "0.667"},
        {"win-rate", "1", "0.5"},
        {"first-try-win-rate", "0", "0.5"},
        {"first-try-win-rate", "1", "0.5"},
        {"walls-failed", "0", "0.333"},
        {"walls-failed", "1", "0.75"},
        {"gems-added", "0", "51.667"},
        {"gems-added", "1", "16.25"},
        {"gems-picked-up", "0", "7.333"},
        {"gems-picked-up", "1", "4.5"},
        {"chest-level", "1", "0.5"},
        {"chest-level", "2", "1"},
        {"move:Simple_flip", "0", "2"},
        {"move:Moonwalk", "1", "2"},
        {"environment:Forest", "0", "1"},
        {"environment:Forest", "1", "1"},
        {"environment:Beach, north", "1", "1"},
        {"reward:Gems", "0", "1"},
        {"reward:Gems", "1", "2"},
        {"reward:Pose", "0", "1"},
    };
    EXPECT_EQ(Marks(page), expected);
    // The chest whisker spans the earliest and latest level.
    EXPECT_NE(page.find(R"(data-low="0" data-high="1")"), std::string::npos);
    // Titled axes and the summary.
    for (const char* text :
         {"Win rate per level", "Level index", "Share of plays won", "Walls failed per play",
          "Gems earned per play", "Chest cadence", "Chest opened (1 = the first of a run)",
          "Move mix", "Environment mix", "Chest rewards", "Level indices",
          "2 runs of 4 levels each", "skill 0.8, seeds 1, 2",
          "<b>57.1%</b><span>of 7 plays won</span>", "<b>1.5</b><span>chests opened per run</span>",
          "<b>1 of 1</b><span>bonus levels won</span>", R"(<a href="r-levels.csv">)",
          R"(<a href="r-lines.jsonl">)"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Nothing is fetched: no script, style sheet, image or link off the page.
    for (const char* fetch : {"<script", "<link", "<img", "src=", "href=\"http", "url("})
        EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
    // The warning box has this word as its id and the note on unwritten files uses it too, so its
    // absence rules out both.
    EXPECT_EQ(page.find("incomplete"), std::string::npos);
}

TEST(ReportPage, AnIncompleteReportSaysWhichRunsFailedAndLinksNoFiles) {
    // Only seed 1 is tallied. Its loss and win at index 0 give the win rate of 0.5 looked for at
    // the end.
    BalanceFigures f = TallyRuns({TwoRuns()[0]}, 4, 0.8f);
    // The tally is given finished runs only, so the failed one is added by hand. It counts in the
    // total, hence 1 of 2 runs, and the angle brackets in its reason show that the page escapes
    // such text.
    f.failed = {{2, "exit code 1: level index 1 timed out <for good>"}};
    const std::string page =
        ReportPage(f, {"r-levels.csv", "r-chests.csv", "r-mix.csv", "r-lines.jsonl"});
    for (
        const char* text :
        {R"(<div class="warning" id="incomplete"><b>Incomplete report:</b> 1 of 2 runs failed)",
         R"(<li data-failed-seed="2">Seed 2: exit code 1: level index 1 timed out &lt;for good&gt;</li>)",
         "Not written: the report is incomplete."})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // The file names are still passed in, but the page must not mention files that were not
    // written.
    EXPECT_EQ(page.find("r-levels.csv"), std::string::npos);
    EXPECT_EQ(page.find("r-lines.jsonl"), std::string::npos);
    // The figures of the run that finished are still drawn.
    EXPECT_EQ(Marks(page).count({"win-rate", "0", "0.5"}), 1u);
}

TEST(ReportPage, AReportWithoutEnvironmentsOrChestsSaysSo) {
    // A single lost play whose line has neither environment, chest nor rewards, so those charts
    // have nothing to draw.
    std::vector<ReportRun> runs{{4, {json{{"index", 0}, {"move", "Kick"}, {"result", "lost"}}}}};
    const std::string page =
        ReportPage(TallyRuns(runs, 1, 0), {"a.csv", "b.csv", "c.csv", "d.jsonl"});
    EXPECT_NE(page.find("Environment mix: the level lines do not say their environment."),
              std::string::npos);
    EXPECT_NE(page.find("No run opened a chest"), std::string::npos);
    EXPECT_NE(page.find("1 run of 1 levels each"), std::string::npos);
    // A win rate of zero is a figure like the others and still gets its mark.
    EXPECT_EQ(Marks(page).count({"win-rate", "0", "0"}), 1u);
}

}  // namespace
}  // namespace pp
