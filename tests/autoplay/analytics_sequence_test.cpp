// What a player's levels leave in the local SDK's analytics.jsonl: the events of a won, a revived
// and a restarted level, in order.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "core/SaveKeys.h"
#include "gameplay/BonusPlayerMask.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "services/PublisherSdk.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

// Each event as one short line: "progression Start 3", "gameStarted 3", "gameFinished true 3".
std::vector<std::string> Events(const std::filesystem::path& file) {
    std::vector<std::string> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string kind = e["event"];
        if (kind == "progression")
            events.push_back(kind + " " + e["status"].get<std::string>() + " " +
                             e["level"].get<std::string>());
        else if (kind == "gameStarted")
            events.push_back(kind + " " + e["level"].get<std::string>());
        else if (kind == "gameFinished")
            events.push_back(kind + " " + (e["levelComplete"].get<bool>() ? "true" : "false") +
                             " " + std::to_string(e["score"].get<int>()));
        else
            events.push_back(kind);
    }
    return events;
}

std::vector<nlohmann::json> Read(const std::filesystem::path& file, const char* event) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (nlohmann::json e = nlohmann::json::parse(line); e["event"] == event) out.push_back(e);
    return out;
}

// From level 8 (seven walls, so a fall can be revived) at skill 0.6 with the bot's seed 1 and
// videos watched: level 8 lost twice (restarted), then won; level 9 lost, revived and won; level
// 10 won, the last one asked for, not left. A revive reports nothing of its own; a level's end
// is reported as finished only when the player moves on.
TEST(AnalyticsSequence, AWonARevivedAndARestartedLevelInTheFile) {
    test::TempFolder folder;
    GameScene scene;
    Saved::Set(SaveKeys::CurrentLevel, 8);
    auto* sdk =
        PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::OptionsForDataDir(folder.path()));
    BonusPlayerMask::millisecondClock = [] { return 7; };
    BonusPlayerMask::latestRandomProgress = 0;
    AutoplayOptions options;
    options.levels = 5;
    options.skill = 0.6f;
    options.seed = 1;
    std::ostringstream out, progress;
    RunAutoplay(scene.engine(), options, out, progress);
    BonusPlayerMask::millisecondClock = nullptr;

    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 6u) << out.str();
    const char* results[] = {"lost", "lost", "won", "won", "won"};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(lines[i]["result"], results[i]) << out.str();
    ASSERT_EQ(lines[3]["offers"]["taken"], nlohmann::json::parse(R"(["revive","multiplier"])"));
    EXPECT_EQ(lines[3]["failed"], 1) << "the fall before the revive";
    EXPECT_FALSE(sdk->consentBannerVisible()) << "the bot answered it first";

    const std::filesystem::path file = folder / "analytics.jsonl";
    EXPECT_EQ(Events(file), (std::vector<std::string>{
                                "progression Start 8",     // restarted
                                "gameStarted 8",           //
                                "progression Fail 8",      //
                                "gameFinished false 8",    //
                                "progression Start 8",     // restarted again
                                "gameStarted 8",           //
                                "progression Fail 8",      //
                                "gameFinished false 8",    //
                                "progression Start 8",     // won
                                "gameStarted 8",           //
                                "progression Complete 8",  //
                                "gameFinished true 8",     //
                                "progression Start 9",     // revived, then won
                                "gameStarted 9",           //
                                "progression Fail 9",      //
                                "progression Complete 9",  //
                                "gameFinished true 9",     //
                                "progression Start 10",    // won, the run's last level
                                "gameStarted 10",          //
                                "progression Complete 10",
                            }));
    // What a finished game carries: where a lost level ended, how far a won one got.
    const auto finished = Read(file, "gameFinished");
    ASSERT_EQ(finished.size(), 4u);
    for (int i : {0, 1}) {
        const nlohmann::json& p = finished[i]["properties"];
        EXPECT_EQ(p["obstacleLostName"].get<std::string>().rfind("Wall_", 0), 0u) << p;
        EXPECT_EQ(p["bonusLevel"], false) << p;
        EXPECT_EQ(p["levelEndMultiplier"], 1) << p;
    }
    for (int i : {2, 3}) {
        const nlohmann::json& p = finished[i]["properties"];
        EXPECT_EQ(p["bonusLevel"], true) << p;
        EXPECT_EQ(p["levelEndMultiplier"], lines[i]["gate"]) << p;
    }
}

}  // namespace
}  // namespace pp::testing
