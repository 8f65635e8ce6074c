#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "platform/prefs/PrefsStore.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The whole headless job on the real scene: every level ends, won levels move on and each gets
// its line, then the totals.
TEST(AutoplayRun, PlaysLevelsToTheirEndAndMovesOnAfterAWin) {
    GameScene scene;  // fresh store, scripted SDK, the game's own scene registered
    AutoplayOptions options;
    options.levels = 3;
    std::ostringstream out, progress;
    const AutoplayTotals totals = RunAutoplay(scene.engine(), options, out, progress);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_NE(lines[i]["result"], "timeout");
        EXPECT_GT(lines[i]["walls"].get<int>(), 0);
    }
    EXPECT_EQ(lines[3]["totals"]["played"], 3);
    EXPECT_EQ(totals.played, 3);
    EXPECT_EQ(totals.timeouts, 0);
}

}  // namespace
}  // namespace pp::testing
