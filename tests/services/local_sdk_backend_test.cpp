/*
 * Runs the local SDK backend against a temporary data folder and checks its analytics file, its
 * remote configuration and its simulated ads and panels. The tests set options, install the
 * backend and then go through the static PublisherSdk calls, as the game does; the returned
 * pointer serves to look at the overlay and to act as the player. Simulated time moves only
 * through Tick, or through engine frames in the last test, so ad loading, durations and callbacks
 * are traced in exact steps. The installed backend is shared static state and is removed after
 * each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/sdk/SdkPolicy.h"
#include "services/PublisherSdk.h"
#include "services/RemoteAdsData.h"
#include "services/RemoteConfigsAb.h"
#include "support/Watchdog.h"

namespace pp::testing {
namespace {

namespace fs = std::filesystem;

class LocalSdkBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder. A folder left by an earlier run with the same id is removed below before
        // the new one is made.
        dir = fs::temp_directory_path() /
              ("posepass-localsdk-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The backend goes first, so none is still installed on the folder when it is deleted.
        PublisherSdk::SetBackend(nullptr);
        fs::remove_all(dir);
    }
    LocalSdkBackend* Install(LocalSdkBackend::Options o) {
        return PublisherSdk::Install<LocalSdkBackend>(std::move(o));
    }
    LocalSdkBackend::Options Options() { return LocalSdkBackend::OptionsForDataDir(dir); }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a later Install reads it.
    void WriteRemote(const std::string& text) { std::ofstream(dir / "remote-config.json") << text; }
    // Gives the lines without their newlines. A file that does not exist gives an empty list,
    // since the first getline fails.
    std::vector<std::string> AnalyticsLines(const char* name = "analytics.jsonl") {
        std::vector<std::string> lines;
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir;
};

TEST_F(LocalSdkBackendTest, AnalyticsFileGetsOneJsonObjectPerLine) {
    Install(Options());
    PublisherSdk::ReportProgression(ProgressionStatus::Start, "4");
    PublisherSdk::ReportGameStarted("4");
    // A name with a newline and broken UTF-8 must still give exactly one line.
    PublisherSdk::ReportGameFinished(false, 4.0f,
                                     {{"droppableCollidedCount", 2},
                                      {"obstacleLostName", "Wall\n\xC3(7)"},
                                      {"bonusLevel", true}});
    PublisherSdk::ReportCustomEvent("shop", {{"price", 250}}, {AnalyticsTarget::Attribution});

    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 4u);
    std::vector<Json> events;
    for (const auto& line : lines) {
        // With exceptions off, a broken line parses to a discarded value, which is not an object,
        // so the assertion below can print the line.
        Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        ASSERT_TRUE(j.is_object()) << line;
        events.push_back(j);
    }
    EXPECT_EQ(events[0]["event"], "progression");
    EXPECT_EQ(events[0]["status"], "Start");
    EXPECT_EQ(events[0]["level"], "4");
    EXPECT_EQ(events[1]["event"], "gameStarted");
    EXPECT_EQ(events[2]["event"], "gameFinished");
    EXPECT_EQ(events[2]["levelComplete"], false);
    EXPECT_EQ(events[2]["properties"]["droppableCollidedCount"], 2);
    EXPECT_EQ(events[2]["properties"]["bonusLevel"], true);
    EXPECT_EQ(events[3]["targets"], Json::array({"Attribution"}));

    // Appends: a second backend on the same file keeps the earlier lines.
    Install(Options());
    PublisherSdk::ReportProgression(ProgressionStatus::Complete, "4");
    EXPECT_EQ(AnalyticsLines().size(), 5u);
}

// Two thousand levels write close to a megabyte: the file is kept to a size, newest events last.
TEST_F(LocalSdkBackendTest, AnalyticsFileIsKeptToItsSizeWithTheNewestEvents) {
    // Spells out the exact text of one event, because its length sets the limit below. Levels must
    // stay at one digit to keep the lines equally long, and the time stays 0.0 because this test
    // never ticks.
    const auto event = [](int level) {
        return R"({"time":0.0,"event":"progression","status":"Start","level":")" +
               std::to_string(level) + "\"}";
    };
    LocalSdkBackend::Options options = Options();
    // The added 1 is the newline. Events 1 to 3 fill the file, event 4 moves them to the previous
    // file, and event 7 moves 4 to 6 there in place of 1 to 3, which leaves 7 and 8 in the current
    // file.
    options.analyticsMaxBytes = 3 * (event(1).size() + 1);  // three events fit
    Install(options);
    for (int level = 1; level <= 8; ++level)
        PublisherSdk::ReportProgression(ProgressionStatus::Start, std::to_string(level));
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{event(7), event(8)}));
    EXPECT_EQ(AnalyticsLines("analytics.previous.jsonl"),
              (std::vector<std::string>{event(4), event(5), event(6)}));
}

// A link planted under the file's name would have the game append wherever it points, and a
// pipe would block the first event until someone reads it.
TEST_F(LocalSdkBackendTest, AnalyticsAreNotWrittenThroughALinkOrIntoAPipe) {
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a symbolic link");
        const fs::path file = dir / "analytics.jsonl";
        const fs::path target = dir / "elsewhere.jsonl";
        // Removes the link left by the first pass, not the file it points to. Without this, mkfifo
        // would fail on the second pass because the name exists.
        fs::remove(file);
        std::ofstream(target) << "untouched\n";
        if (pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else {
            fs::create_symlink(target, file);
        }
        ScopedLogCapture log;
        {
            ::pp::test::Watchdog watchdog(20);
            Install(Options());
            PublisherSdk::ReportGameStarted("4");
            PublisherSdk::ReportProgression(ProgressionStatus::Start, "4");
        }
        // Two events were reported, yet one entry is expected: the refusal is logged once and not
        // again for each event.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message,
                  "Cannot write analytics events: " + file.string() + " is " +
                      (pipe ? "a named pipe" : "a symbolic link") + ", not a file");
        // Read under its own name in both passes. Opening the pipe for reading would block this
        // test.
        EXPECT_EQ(AnalyticsLines("elsewhere.jsonl"), std::vector<std::string>{"untouched"});
        // symlink_status looks at the entry itself and does not follow a link, so this shows that
        // the link or pipe was left in place and not replaced by a file.
        EXPECT_EQ(fs::symlink_status(file).type(),
                  pipe ? fs::file_type::fifo : fs::file_type::symlink);
    }
}

TEST_F(LocalSdkBackendTest, MalformedRemoteConfigGivesDefaultsAndAnError) {
    // The text stops in the middle of a literal, as a file cut short while being written would.
    WriteRemote("{ \"RemoteConfigsAb\": { \"Glow\": tru ");
    ScopedLogCapture log;
    Install(Options());
    EXPECT_FALSE(PublisherSdk::HasRemoteConfiguration());
    EXPECT_EQ(PublisherSdk::RemoteRecord<RemoteConfigsAb>(), RemoteConfigsAb{});
    bool error = false;
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Error && e.message.find("remote-config.json") != std::string::npos)
            error = true;
    EXPECT_TRUE(error);
}

TEST_F(LocalSdkBackendTest, RemoteConfigNotAnObjectGivesDefaultsAndAnError) {
    // This is valid JSON, so it passes the parser and has to be turned down by the check on its
    // type.
    WriteRemote("[1, 2, 3]");
    ScopedLogCapture log;
    Install(Options());
    EXPECT_FALSE(PublisherSdk::HasRemoteConfiguration());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
}

TEST_F(LocalSdkBackendTest, AbsentRemoteConfigIsNoConfigurationAndNoError) {
    ScopedLogCapture log;
    Install(Options());
    EXPECT_FALSE(PublisherSdk::HasRemoteConfiguration());
    for (const auto& e : log.entries())
        EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(LocalSdkBackendTest, RemoteConfigRecordsAreRead) {
    WriteRemote(R"({"RemoteConfigsAb": {"FsBeforeWinScreen": true},
                    "RemoteAdsData": {"onBoardingLevel": 3}})");
    Install(Options());
    EXPECT_TRUE(PublisherSdk::HasRemoteConfiguration());
    EXPECT_TRUE(PublisherSdk::RemoteRecord<RemoteConfigsAb>().FsBeforeWinScreen);
    // CrossPromo is not in the file: a key that is left out keeps the record's default, here true,
    // while its neighbour is read.
    EXPECT_TRUE(PublisherSdk::RemoteRecord<RemoteConfigsAb>().CrossPromo);
    EXPECT_EQ(PublisherSdk::RemoteRecord<RemoteAdsData>().onBoardingLevel, 3);
}

TEST_F(LocalSdkBackendTest, InitFinishesOnTheFirstTick) {
    Install(Options());
    int runs = 0;
    PublisherSdk::AddInitFinishedListener([&] { ++runs; });
    // Neither Install nor adding the listener may run it; it has to wait for the first tick, and
    // the second tick must not run it again.
    EXPECT_EQ(runs, 0);
    PublisherSdk::Tick(0.016f);
    PublisherSdk::Tick(0.016f);
    EXPECT_EQ(runs, 1);
}

struct VideoCase {
    const char* name;
    bool closeEarly;
    bool expected;
};

TEST_F(LocalSdkBackendTest, RewardedVideoWatchedAfterItsDurationSkippedWhenClosed) {
    // Each pass installs a new backend, so loading starts from zero again and the overlay of the
    // first pass is gone.
    for (const VideoCase c :
         {VideoCase{"watched", false, true}, VideoCase{"closed", true, false}}) {
        SCOPED_TRACE(c.name);
        auto o = Options();
        o.adLoadSeconds = 0.5f;
        o.rewardedVideoSeconds = 2;
        auto* sdk = Install(o);
        EXPECT_FALSE(PublisherSdk::RewardedVideoReady());  // still loading
        PublisherSdk::Tick(0.5f);
        ASSERT_TRUE(PublisherSdk::RewardedVideoReady());

        std::vector<bool> results;
        PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); }, "RVRevive");
        EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::RewardedVideo);
        EXPECT_EQ(sdk->overlay().tag, "RVRevive");
        EXPECT_FALSE(PublisherSdk::RewardedVideoReady());
        // One second into a video of two seconds, so closing here counts as leaving early.
        PublisherSdk::Tick(1.0f);
        if (c.closeEarly) sdk->CloseOverlay();
        // Even the close has not called back yet. The result is delivered from a later tick, not
        // from inside CloseOverlay.
        EXPECT_TRUE(results.empty());
        // Adds 2.5 seconds. The watched video reaches its two seconds on the fourth tick, and the
        // ticks after that would reveal a second callback.
        for (int i = 0; i < 10; ++i)
            PublisherSdk::Tick(0.25f);
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::None);
    }
}

// Each ad network load takes its delay again after every show, so two offers in a row (a revive
// video, then the multiplier's) find the second ready only once it has loaded.
TEST_F(LocalSdkBackendTest, AdsAreReadyAgainALoadDelayAfterEachShow) {
    auto o = Options();
    o.adLoadSeconds = 1;
    o.rewardedVideoSeconds = 2;
    o.interstitialSeconds = 2;
    Install(o);
    // One second loads both kinds of ad, since their loading runs side by side.
    PublisherSdk::Tick(1);
    ASSERT_TRUE(PublisherSdk::RewardedVideoReady());
    ASSERT_TRUE(PublisherSdk::InterstitialReady());
    int finished = 0;
    PublisherSdk::PlayRewardedVideo([&](bool) { ++finished; }, "RVRevive");
    EXPECT_FALSE(PublisherSdk::InterstitialReady()) << "one ad on screen at a time";
    PublisherSdk::Tick(2);  // the video ends
    EXPECT_FALSE(PublisherSdk::RewardedVideoReady()) << "loading the next";
    // The interstitial was loaded before the video and was not used up by it, so it is ready as
    // soon as the screen is free.
    EXPECT_TRUE(PublisherSdk::InterstitialReady());
    // Two half-second ticks make up the load delay of one second: the video must not be ready
    // after the first and must be after the second.
    PublisherSdk::Tick(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(PublisherSdk::RewardedVideoReady());
    PublisherSdk::Tick(0.5f);
    EXPECT_TRUE(PublisherSdk::RewardedVideoReady());

    // An interstitial can be played with no callback to run.
    PublisherSdk::PlayInterstitial({}, true);
    PublisherSdk::Tick(2);
    EXPECT_FALSE(PublisherSdk::InterstitialReady());
    EXPECT_TRUE(PublisherSdk::RewardedVideoReady());
    PublisherSdk::Tick(1);
    EXPECT_TRUE(PublisherSdk::InterstitialReady());
}

// watch=skip: the simulated viewer leaves every video a second in, as a player pressing close.
TEST_F(LocalSdkBackendTest, AViewerWhoSkipsClosesEveryVideoEarly) {
    auto o = Options();
    // With no load delay the video can be played straight after Install, without a tick first.
    o.adLoadSeconds = 0;
    o.rewardedVideoSeconds = 5;
    o.Apply(SdkPolicy{.rewardedReady = true, .watchToEnd = false});
    auto* sdk = Install(o);
    std::vector<bool> results;
    PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); }, "RVMultiplier");
    // Two ticks of half a second reach the one second at which the viewer leaves, well short of
    // the five the video lasts. The short tick after them lets the result through.
    PublisherSdk::Tick(0.5f);
    EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::RewardedVideo);
    PublisherSdk::Tick(0.5f);
    EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::None);
    PublisherSdk::Tick(0.1f);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LocalSdkBackendTest, ConsentIsAskedUntilAnsweredAndPrivacyStaysOpenUntilClosed) {
    auto* sdk = Install(Options());
    EXPECT_FALSE(sdk->consentBannerVisible());
    PublisherSdk::ShowConsentBanner();
    EXPECT_TRUE(sdk->consentBannerVisible());
    sdk->AnswerConsent();
    EXPECT_FALSE(sdk->consentBannerVisible());
    PublisherSdk::ShowConsentBanner();  // the next scene load asks again: answered already
    EXPECT_FALSE(sdk->consentBannerVisible());

    PublisherSdk::OpenPrivacySettings();
    // A minute passes to show that the panel has no duration of its own, unlike the ads.
    PublisherSdk::Tick(60);
    EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::PrivacySettings);
    EXPECT_FALSE(PublisherSdk::CoversGame()) << "a small panel, not a full-screen ad";
    sdk->CloseOverlay();
    EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::None);
}

TEST_F(LocalSdkBackendTest, RewardedVideoNotReadyReportsFalseOnce) {
    auto o = Options();
    // No video is ever on offer with this option, so even five seconds of ticking must not make
    // one ready.
    o.rewardedFill = false;
    Install(o);
    PublisherSdk::Tick(5);
    EXPECT_FALSE(PublisherSdk::RewardedVideoReady());
    std::vector<bool> results;
    // The caller still gets its answer, false, and so is not left waiting for a video that was
    // never shown. The three ticks after it would reveal a repeated callback.
    PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); });
    for (int i = 0; i < 3; ++i)
        PublisherSdk::Tick(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LocalSdkBackendTest, InterstitialPacing) {
    auto o = Options();
    o.adLoadSeconds = 0;
    o.interstitialSeconds = 1;
    auto* sdk = Install(o);
    // The checks below rest on 10 seconds before the first ad, 20 seconds between ads and 2 games
    // started between them.
    PublisherSdk::SetInterstitialPacing(10, 20, 2, -1);
    int done = 0;
    // Requests an ad and tells whether it is on screen. The done counter goes up for refused
    // requests as well, so it counts finished requests and not ads shown.
    auto play = [&] {
        PublisherSdk::PlayInterstitial([&] { ++done; });
        return sdk->overlay().kind == SdkOverlayKind::Interstitial;
    };

    PublisherSdk::Tick(5);
    EXPECT_FALSE(play()) << "before the first delay";
    PublisherSdk::Tick(5);
    EXPECT_TRUE(play());
    PublisherSdk::Tick(1);  // closes
    EXPECT_EQ(done, 2);     // the paced-out one completed at once, the shown one when it closed

    // Two games satisfy the count, which leaves the time between ads as the only reason for the
    // next refusal.
    PublisherSdk::ReportGameStarted("1");
    PublisherSdk::ReportGameStarted("2");
    PublisherSdk::Tick(10);
    EXPECT_FALSE(play()) << "delay between not over";
    // Twenty seconds have now passed since the ad closed, ten in each tick, so both conditions
    // hold.
    PublisherSdk::Tick(10);
    EXPECT_TRUE(play());
    PublisherSdk::Tick(1);
    PublisherSdk::ReportGameStarted("3");
    // Thirty seconds is more than the delay of 20, so the refusal below comes from the game count
    // alone.
    PublisherSdk::Tick(30);
    EXPECT_FALSE(play()) << "one game only since the last";
    // Lets no time pass, but gives a completion that is still waiting the chance to arrive. Five
    // requests were made, two shown and three refused, and each must have completed once.
    PublisherSdk::Tick(0);
    EXPECT_EQ(done, 5);
}

}  // namespace
}  // namespace pp::testing

namespace pp::testing {
namespace {

// Under a full-screen ad the game's clock stands still from the frame after the ad opened, and
// the time scale the game had (a slow-motion zone's) comes back once it is closed.
TEST(LocalSdkOverGameTime, GameTimeStandsStillUnderAFullScreenAd) {
    LocalSdkBackend::Options o;
    o.adLoadSeconds = 0;
    o.rewardedVideoSeconds = 1;
    o.interstitialSeconds = 0.5f;
    auto* sdk = PublisherSdk::Install<LocalSdkBackend>(o);
    {
        // The inner scope ends the engine's life before the backend it was attached to is removed.
        Engine engine;
        PublisherSdk::AttachToEngine(engine);
        engine.time().timeScale = 0.5f;
        // Quarter-second frames at half speed add 0.125 to the game time. These values are exact
        // in binary, so the sums below can be compared without a tolerance.
        const float dt = 0.25f;
        engine.Frame(dt);
        EXPECT_DOUBLE_EQ(engine.time().time, 0.125);

        std::vector<bool> results;
        PublisherSdk::PlayRewardedVideo([&](bool w) { results.push_back(w); }, "RVRevive");
        EXPECT_TRUE(PublisherSdk::CoversGame());
        // Four frames of 0.25 make up the video's one second. They are counted in unscaled time,
        // or the video would still be running after them.
        for (int i = 0; i < 4; ++i)
            engine.Frame(dt);  // the fourth closes the video in its input stage
        EXPECT_DOUBLE_EQ(engine.time().time, 0.125);
        EXPECT_EQ(sdk->overlay().kind, SdkOverlayKind::None);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
        // The first frame after the close delivers the result and moves the clock again, from
        // 0.125 to 0.25.
        engine.Frame(dt);
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_DOUBLE_EQ(engine.time().time, 0.25);

        PublisherSdk::PlayInterstitial({}, true);
        // The interstitial lasts 0.5 seconds, which is two frames with the clock at 0.25. The
        // third frame adds the usual 0.125.
        engine.Frame(dt);
        EXPECT_DOUBLE_EQ(engine.time().time, 0.25);
        engine.Frame(dt);  // closes it
        engine.Frame(dt);
        EXPECT_DOUBLE_EQ(engine.time().time, 0.375);
    }
    PublisherSdk::SetBackend(nullptr);
}

}  // namespace
}  // namespace pp::testing
