/*
 * Checks the fever state machine on a full hub: perfect passages build a streak, the third one
 * arms fever, and the next frame starts it and zeroes the count. Tests drive passages, hits and
 * level flags by hand, and game time moves only when they run frames of 1/60 s. Three event
 * handlers record the count after each change and the number of starts and stops, so tests can
 * check the order of events as well as the final state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class FeverManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub();
        // The first frame starts the scene's objects, so it has to run before the level is
        // started.
        Frames(1);
        levelManager->StartLevel();
        // Subscribed after the level start, so the tallies hold only what a test itself causes.
        // The handler reads the field during the event, which makes each entry the count after the
        // change.
        fever->OnFeverCounterChange.Add([this] { counterSeen.push_back(fever->feverCounter); });
        fever->OnFeverStart.Add([this] { ++starts; });
        fever->OnFeverStop.Add([this] { ++stops; });
    }

    // One perfect passage. The count goes up before the text is shown, so with the multiplier on
    // the first passage reads x1, not x0.
    void Perfect() {
        fever->IncrementFeverCounter();
        fever->ShowPerfectText();
    }

    std::vector<int> counterSeen;
    int starts = 0;
    int stops = 0;
};

TEST_F(FeverManagerTest, ThreePerfectsArmFeverWhichStartsOnTheNextFrame) {
    Perfect();
    EXPECT_EQ(fever->perfectText(), "PERFECT");
    Perfect();
    Perfect();
    EXPECT_EQ(counterSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(fever->activateFever);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(starts, 0);

    // Reaching three only sets activateFever; the manager's frame step consumes that flag, which
    // leaves one frame in which a hit can still cancel.
    Frames(1);
    EXPECT_TRUE(fever->feverActivated);
    EXPECT_FALSE(fever->activateFever);
    EXPECT_EQ(fever->feverCounter, 0);
    // The trailing 0 shows that starting fever clears the streak through the same change event.
    EXPECT_EQ(counterSeen, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(fever->feverText, "FEVER!!");
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_FEVERS)->value, 1);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_FEVERS"), 1);
}

TEST_F(FeverManagerTest, PerfectTextShowsOnlyBelowTheThreshold) {
    fever->showMultiplier = true;
    auto* animator = engine->CreateGameObject("PerfectText")->AddComponent<Animator>();
    animator->AddState("TextPopIn");
    fever->perfectTextAnimator = animator;
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        Perfect();
        texts.push_back(fever->perfectText());
    }
    // The third passage completes the streak: fever takes over, the text is left as it was.
    EXPECT_EQ(texts, (std::vector<std::string>{"PERFECT x1", "PERFECT x2", "PERFECT x2"}));
    EXPECT_EQ(animator->currentState(), "TextPopIn");
}

TEST_F(FeverManagerTest, AHitBreaksTheStreak) {
    Perfect();
    Perfect();
    fever->ResetFeverCounter();
    EXPECT_EQ(fever->feverCounter, 0);
    Perfect();
    EXPECT_EQ(fever->feverCounter, 1);
    EXPECT_EQ(counterSeen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(FeverManagerTest, AHitWhileArmedCancelsTheFever) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    // The reset must drop the armed flag along with the count, or the frames below would start
    // fever.
    fever->ResetFeverCounter();
    Frames(2);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(starts, 0);
}

TEST_F(FeverManagerTest, ArmedCounterIgnoresFurtherPerfects) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Perfect();
    EXPECT_EQ(fever->feverCounter, 3);
    // The fourth passage raises no change event either, so listeners never see a count above 3.
    EXPECT_EQ(counterSeen.size(), 3u);
}

TEST_F(FeverManagerTest, FeverLastsItsDuration) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    // 228 frames, then 24 more: the end must fall between 3.8 and 4.2 s after the starting frame.
    Seconds(3.8f);
    EXPECT_TRUE(fever->feverActivated);
    Seconds(0.4f);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(stops, 1);
}

TEST_F(FeverManagerTest, GatesNeitherCountNorShowTextAndEndARunningFever) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    ASSERT_TRUE(fever->feverActivated);
    level()->playingEndLevel = true;
    Frames(1);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(stops, 1);

    const std::string before = fever->perfectText();
    // Drops the entries from the streak that started fever, so any entry left below comes from the
    // gated passage.
    counterSeen.clear();
    Perfect();
    EXPECT_EQ(fever->feverCounter, 0);
    EXPECT_TRUE(counterSeen.empty());
    EXPECT_EQ(fever->perfectText(), before);
}

TEST_F(FeverManagerTest, LevelNoLongerStartedStopsFeverAtTheNextFrame) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    ASSERT_TRUE(fever->feverActivated);
    levelManager->SetIsLevelStarted(false);
    // Clearing the flag stops nothing by itself; the manager notices it in its next frame step.
    EXPECT_TRUE(fever->feverActivated);
    Frames(1);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(stops, 1);
}

TEST_F(FeverManagerTest, BonusLevelNeverStartsFeverNorShowsPerfectText) {
    hub->deactivateFever = true;
    level()->isBonusLevel = true;
    for (int i = 0; i < 3; ++i)
        Perfect();
    EXPECT_EQ(fever->perfectText(), "");
    Frames(5);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(starts, 0);
}

TEST_F(FeverManagerTest, ABonusLevelsPerFrameCheckNeverStopsARunningFever) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    ASSERT_TRUE(fever->feverActivated);
    // What would stop it in a regular level: the run no longer started.
    hub->deactivateFever = true;
    levelManager->SetIsLevelStarted(false);
    Frames(5);
    EXPECT_TRUE(fever->feverActivated);
    EXPECT_EQ(stops, 0);
    // Only its own end comes for it.
    Seconds(fever->feverDuration);
    EXPECT_FALSE(fever->feverActivated);
    EXPECT_EQ(stops, 1);
}

TEST_F(FeverManagerTest, TheFeversOwnEndStopsAgainAfterAnEarlyStop) {
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    Seconds(1);
    fever->StopFever();  // third wall smashed
    EXPECT_EQ(stops, 1);
    Perfect();
    Perfect();
    EXPECT_EQ(fever->feverCounter, 2);
    // 60 + 192 frames make 4.2 s since the start, just past the fever's scheduled end.
    Seconds(3.2f);
    // Its end was never cancelled: its own StopFever clears the streak built since.
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(fever->feverCounter, 0);
    EXPECT_FALSE(fever->feverActivated);
}

TEST_F(FeverManagerTest, LevelChangeResetsTheStreak) {
    Perfect();
    Perfect();
    // Raised directly, so the reset is shown to hang on the event alone, with no level loaded.
    levelManager->OnLevelChanged.Raise();
    EXPECT_EQ(fever->feverCounter, 0);
}

TEST_F(FeverManagerTest, FeverStopsTheRunWithoutFeverStatistic) {
    stats->incrementConsecutive(GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER);
    EXPECT_EQ(stats->statsConsecutive[GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER], 1);
    for (int i = 0; i < 3; ++i)
        Perfect();
    Frames(1);
    // Starting fever zeroes the running count, while the statistic's stored value keeps the 1 it
    // reached.
    EXPECT_EQ(stats->statsConsecutive[GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER], 0);
    EXPECT_EQ(stats->get(GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER)->value, 1);
}

}  // namespace
}  // namespace pp::testing
