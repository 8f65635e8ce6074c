#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/LocalSdkBackend.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp::testing {
namespace {

TEST(SdkPolicy, ReadsEitherPartInAnyOrderAndDefaultsTheOther) {
    struct Case {
        const char* text;
        SdkPolicy expected;
    };
    // The expected pairs are rewardedReady, then watchToEnd. A part left out of the text counts as
    // true, so "rewarded=none" alone gives {false, true}.
    const Case cases[] = {
        {"rewarded=ready,watch=full", {true, true}},
        {"rewarded=none,watch=full", {false, true}},
        {"rewarded=ready,watch=skip", {true, false}},
        {"watch=skip,rewarded=none", {false, false}},
        {"rewarded=none", {false, true}},
        {"watch=skip", {true, false}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto policy = ParseSdkPolicy(c.text, error);
        ASSERT_TRUE(policy) << c.text << ": " << error;
        EXPECT_EQ(*policy, c.expected) << c.text;
        // Success leaves the error string empty.
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(ToString(SdkPolicy{}), "rewarded=ready,watch=full");
    EXPECT_EQ(ToString(SdkPolicy{false, false}), "rewarded=none,watch=skip");
}

TEST(SdkPolicy, RefusesWhatItCannotMeanAndSaysWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Names are case-sensitive and a comma is the only separator. In the last entry the value
    // therefore runs on past the space, and "ready watch=full" is reported as one bad value.
    // Repeating a setting is refused even when both values are equal.
    const Case cases[] = {
        {"", "needs rewarded=ready|none and/or watch=full|skip"},
        {"rewarded=maybe", "rewarded must be ready or none (got \"maybe\")"},
        {"watch=half", "watch must be full or skip (got \"half\")"},
        {"rewarded=", "rewarded must be ready or none (got \"\")"},
        {"Rewarded=ready", "unknown setting \"Rewarded\" (there are rewarded and watch)"},
        {"interstitial=none", "unknown setting \"interstitial\" (there are rewarded and watch)"},
        {"rewarded", "\"rewarded\" is not a setting=value pair"},
        {"rewarded=ready,", "has an empty part between commas"},
        {"rewarded=ready,,watch=full", "has an empty part between commas"},
        {"rewarded=ready,rewarded=none", "rewarded is given twice"},
        {"watch=full,watch=full", "watch is given twice"},
        {"rewarded=ready watch=full", "rewarded must be ready or none (got \"ready watch=full\")"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSdkPolicy(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SdkPolicy, SetsWhatBothBackendsAnswer) {
    for (const SdkPolicy policy : {SdkPolicy{true, true}, SdkPolicy{true, false},
                                   SdkPolicy{false, true}, SdkPolicy{false, false}}) {
        SCOPED_TRACE(ToString(policy));
        ScriptedSdkBackend scripted;
        scripted.ApplyPolicy(policy);
        EXPECT_EQ(scripted.RewardedVideoReady(), policy.rewardedReady);
        // Starts as the opposite of watchToEnd, so an untouched value can show up. With {false,
        // false} it starts true and has to come back false, which proves the callback runs even
        // when no video is ready.
        bool watched = !policy.watchToEnd;
        // The result is checked straight after this call, so the callback has to run before it
        // returns.
        scripted.PlayRewardedVideo([&](bool w) { watched = w; }, "RVRevive");
        EXPECT_EQ(watched, policy.rewardedReady && policy.watchToEnd);

        // Only the options are compared here; no local backend is created, and the data directory
        // is left empty.
        const LocalSdkBackend::Options local = LocalSdkBackend::OptionsForDataDir({}, policy);
        EXPECT_EQ(local.rewardedFill, policy.rewardedReady);
        EXPECT_EQ(local.watchToEnd, policy.watchToEnd);
    }
}

}  // namespace
}  // namespace pp::testing
