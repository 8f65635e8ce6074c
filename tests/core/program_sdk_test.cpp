// The program's --sdk policy end to end: the headless autoplay on a fresh save, whose first level
// a flawless finger wins with gems, so its end makes the multiplier offer when a video is ready.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/JsonLines.h"
#include "support/ProgramRun.h"

namespace pp {
namespace {

TEST(ProgramSdkPolicy, TheAutoplayTakesWhatThePolicyLetsItTake) {
    struct Case {
        const char* policy;  // nullptr: no --sdk
        const char* offers;
        int multiplier;
    };
    const Case cases[] = {
        {nullptr, R"({"made":["multiplier"],"taken":["multiplier"]})", 5},
        {"rewarded=ready,watch=full", R"({"made":["multiplier"],"taken":["multiplier"]})", 5},
        {"watch=skip", R"({"made":["multiplier"],"taken":[]})", 1},
        {"rewarded=none", R"({"made":[],"taken":[]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy ? c.policy : "no policy");
        test::TempFolder data;
        std::vector<std::string> args = {
            "--headless", "--autoplay", "--levels", "1",          "--skill",
            "1",          "--seed",     "1",        "--data-dir", data.path().string()};
        if (c.policy) {
            args.push_back("--sdk");
            args.push_back(c.policy);
        }
        const test::ProgramResult run = test::RunGameProgram(POSEPASS_PROGRAM, args, 120);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::istringstream out(run.out);
        std::string first;
        std::getline(out, first);
        const Json line = Json::parse(first);
        EXPECT_EQ(line["result"], "won") << first;
        EXPECT_EQ(line["offers"], Json::parse(c.offers)) << first;
        EXPECT_EQ(line["multiplier"], c.multiplier) << first;
    }
}

// With the game's own SDK a video is ready again only a second after the last one closed, and
// the bonus level is offered right after the multiplier's video: the bot waits for it as a
// player would, so every offer made is taken and the bonus level comes next.
TEST(ProgramSdkPolicy, AnOfferMadeJustAfterAVideoIsTakenOnceTheNextIsReady) {
    test::TempFolder data;
    const test::ProgramResult run =
        test::RunGameProgram(POSEPASS_PROGRAM,
                             {"--headless", "--autoplay", "--levels", "8", "--skill", "1", "--seed",
                              "3", "--data-dir", data.path().string()},
                             240);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> lines = test::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 9u) << run.out;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["result"], "won");
        EXPECT_EQ(lines[i]["offers"]["made"], lines[i]["offers"]["taken"]);
        EXPECT_EQ(lines[i]["bonusLevel"], i == 6);
    }
    EXPECT_EQ(lines[5]["offers"],
              Json::parse(R"({"made":["multiplier","bonus"],"taken":["multiplier","bonus"]})"));
}

TEST(ProgramSdkPolicy, ABadPolicyExitsWithTwoAndSaysWhy) {
    test::TempFolder data;
    const test::ProgramResult run = test::RunGameProgram(
        POSEPASS_PROGRAM, {"--headless", "--data-dir", data.path().string(), "--sdk", "watch=some"},
        60);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--sdk: watch must be full or skip (got \"some\")"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace pp
