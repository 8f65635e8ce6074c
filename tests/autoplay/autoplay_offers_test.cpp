// The autoplay takes the offers the end of a level makes, as the SDK's policy lets it: each
// level's line lists the offers made and taken and the multiplier applied, and the stored
// wallet is what the lines added.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/AutoplayRun.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/BonusPlayerMask.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "support/GameSceneFixture.h"
#include "support/JsonLines.h"

namespace pp::testing {
namespace {

using test::JsonLines;

bool Lists(const nlohmann::json& list, const char* offer) {
    return std::find(list.begin(), list.end(), offer) != list.end();
}

struct OfferRun {
    std::vector<nlohmann::json> levels;  // the level lines, without the totals
    AutoplayTotals totals;
    int walletStored = 0;
    int videosAsked = 0;  // rewarded videos the game asked the SDK for
};

OfferRun Play(const SdkPolicy& policy, int levels, uint32_t seed) {
    GameScene scene;
    scene.sdk().ApplyPolicy(policy);
    // The gates draw their poses from the clock's millisecond: held, so the run repeats.
    BonusPlayerMask::millisecondClock = [] { return 7; };
    BonusPlayerMask::latestRandomProgress = 0;
    AutoplayOptions options;
    options.levels = levels;
    options.skill = 0.6f;
    options.seed = seed;
    std::ostringstream out, progress;
    OfferRun run;
    run.totals = RunAutoplay(scene.engine(), options, out, progress);
    BonusPlayerMask::millisecondClock = nullptr;
    run.levels = JsonLines(out.str());
    run.levels.pop_back();
    run.walletStored = Saved::Get(SaveKeys::TotalGems);
    run.videosAsked = static_cast<int>(scene.sdk().rewardedVideos.size());
    return run;
}

// What holds on every line whatever the policy: an offer is taken only where it was made, the
// multiplier applied is above 1 only where the multiplier was taken, and the stored wallet is
// the sum of what the lines added (a fresh save starts at 0).
void ExpectLinesAddUp(const OfferRun& run) {
    int added = 0;
    for (const nlohmann::json& line : run.levels) {
        SCOPED_TRACE(line.dump());
        for (const auto& offer : line["offers"]["taken"])
            EXPECT_TRUE(Lists(line["offers"]["made"], offer.get<std::string>().c_str()));
        const bool claimed = Lists(line["offers"]["taken"], "multiplier");
        EXPECT_EQ(line["multiplier"].get<int>() > 1, claimed);
        added += line["gemsAdded"].get<int>();
    }
    EXPECT_EQ(run.walletStored, added);
    EXPECT_EQ(run.totals.wallet, added);
}

int LinesWith(const OfferRun& run, const char* list, const char* offer) {
    return static_cast<int>(std::count_if(run.levels.begin(), run.levels.end(), [&](auto& l) {
        return Lists(l["offers"][list], offer);
    }));
}

// Videos ready and watched: twenty levels at skill 0.6 meet a revive, multiplier claims and a
// bonus level, each through its own video.
TEST(AutoplayOffers, WithVideosReadyAndWatchedTheBotTakesEveryOffer) {
    const OfferRun run = Play(SdkPolicy{.rewardedReady = true, .watchToEnd = true}, 20, 2);
    ASSERT_EQ(run.levels.size(), 20u);
    ExpectLinesAddUp(run);
    EXPECT_GE(LinesWith(run, "taken", "revive"), 1);
    EXPECT_GE(LinesWith(run, "taken", "multiplier"), 1);
    for (const char* offer : {"revive", "multiplier", "bonus"})
        EXPECT_EQ(LinesWith(run, "made", offer), LinesWith(run, "taken", offer)) << offer;
    EXPECT_TRUE(std::any_of(run.levels.begin(), run.levels.end(),
                            [](auto& l) { return l["bonusLevel"] == true; }));
    for (const nlohmann::json& line : run.levels) {
        SCOPED_TRACE(line.dump());
        // Won with gems and a video ready: the multiplier is offered, its claim timed on the
        // best zone (x5; a bonus level's best pays 10).
        if (line["result"] == "won" && line["gems"].get<int>() > 0) {
            EXPECT_TRUE(Lists(line["offers"]["taken"], "multiplier"));
            EXPECT_EQ(line["multiplier"], line["bonusLevel"] == true ? 10 : 5);
        }
    }
    // The bonus level is offered as a won level is left, and its watched video brings it on
    // the next load.
    EXPECT_GE(LinesWith(run, "taken", "bonus"), 1);
    for (size_t i = 0; i + 1 < run.levels.size(); ++i) {
        if (Lists(run.levels[i]["offers"]["taken"], "bonus")) {
            EXPECT_EQ(run.levels[i + 1]["bonusLevel"], true) << run.levels[i + 1].dump();
        }
    }
    EXPECT_EQ(run.videosAsked,
              LinesWith(run, "taken", "revive") + LinesWith(run, "taken", "multiplier") +
                  LinesWith(run, "taken", "bonus") + LinesWith(run, "taken", "chestFill"));
}

// No video ever ready: no offer is made, every level is left by next or retry.
TEST(AutoplayOffers, WithNoVideoNothingIsOffered) {
    const OfferRun run = Play(SdkPolicy{.rewardedReady = false, .watchToEnd = true}, 12, 2);
    ASSERT_EQ(run.levels.size(), 12u);
    ExpectLinesAddUp(run);
    for (const nlohmann::json& line : run.levels) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["offers"], nlohmann::json::parse(R"({"made":[],"taken":[]})"));
        EXPECT_EQ(line["multiplier"], 1);
    }
    EXPECT_EQ(run.videosAsked, 0);
}

// Videos ready but never watched to the end: the offers are made and claimed, and each claim
// falls back (multiplier 1, the lose screen after the revive).
TEST(AutoplayOffers, WithVideosSkippedOffersAreMadeButNeverTaken) {
    const OfferRun run = Play(SdkPolicy{.rewardedReady = true, .watchToEnd = false}, 12, 2);
    ASSERT_EQ(run.levels.size(), 12u);
    ExpectLinesAddUp(run);
    EXPECT_GE(LinesWith(run, "made", "multiplier"), 1);
    int made = 0;
    for (const nlohmann::json& line : run.levels) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["offers"]["taken"], nlohmann::json::array());
        EXPECT_EQ(line["multiplier"], 1);
        made += static_cast<int>(line["offers"]["made"].size());
    }
    EXPECT_EQ(run.videosAsked, made) << "every offer claimed, each with one video";
}

}  // namespace
}  // namespace pp::testing

namespace pp::testing {
namespace {

// An offer whose video is gone by the time its screen is up (the SDK had one when the level
// ended): the bot declines with no thanks rather than claim a video that cannot play, and the
// level goes on to its win screen with nothing added.
TEST(AutoplayOffers, WithNoVideoLeftTheBotSaysNoThanks) {
    ScriptedSdkBackend* sdk = nullptr;
    GameScene scene([&sdk](GameManager& gm) {
        gm.LevelManager()->OnWin.Add([&sdk] { sdk->SetRewardedVideoReady(false); });
        gm.LevelManager()->OnLevelStarted.Add([&sdk] { sdk->SetRewardedVideoReady(true); });
    });
    sdk = &scene.sdk();
    sdk->ApplyPolicy(SdkPolicy{});
    AutoplayOptions options;
    options.levels = 2;
    std::ostringstream out, progress;
    RunAutoplay(scene.engine(), options, out, progress);
    const auto lines = JsonLines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0]["result"], "won");
    EXPECT_EQ(lines[0]["offers"], nlohmann::json::parse(R"({"made":["multiplier"],"taken":[]})"));
    EXPECT_EQ(lines[0]["multiplier"], 1);
    EXPECT_EQ(lines[0]["gemsAdded"], lines[0]["gems"]) << "declined: nothing on top";
    EXPECT_EQ(lines[1]["index"], 1) << "left by the win screen's next";
    EXPECT_TRUE(sdk->rewardedVideos.empty());
}

}  // namespace
}  // namespace pp::testing
