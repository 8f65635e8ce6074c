/*
 * Feeds score increments to the star score and checks which stars are raised, in what order, and
 * how the maximum and a reset affect them. Every increment is capped at the maximum first and can
 * then win at most the next star, so stars arrive one by one. The fixture records each star number
 * in won, which is not cleared by a reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scoring/ManagersFixture.h"

namespace pp::testing {
namespace {

class StarScoreTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        MakeHub();
        Frames(1);
        stars->OnWinStar.Add([this](int n) { won.push_back(n); });
    }
    void Steps(int n, float step = 1) {
        for (int i = 0; i < n; ++i)
            scores->IncrementScore(step);
    }
    std::vector<int> won;
};

TEST_F(StarScoreTest, StepsOfOneWinStarsAtTheDefaultThresholdsAndCapAtTheMaximum) {
    // The default thresholds are 4, 6 and 8 with a maximum of 10: scores of 3, 4, 6 and 8 are
    // checked in turn, then 13 is cut to 10.
    Steps(3);
    EXPECT_TRUE(won.empty());
    Steps(1);
    EXPECT_EQ(won, (std::vector<int>{1}));
    Steps(2);
    EXPECT_EQ(won, (std::vector<int>{1, 2}));
    Steps(2);
    EXPECT_EQ(won, (std::vector<int>{1, 2, 3}));
    Steps(5);
    EXPECT_FLOAT_EQ(stars->GetScore(), 10);
    EXPECT_FLOAT_EQ(stars->GetProgression(), 1);
    EXPECT_EQ(stars->NumberOfStars(), 3);
}

TEST_F(StarScoreTest, OneIncrementWinsAtMostOneStar) {
    // A score of 9 passes all three thresholds, yet the second and third stars wait for the next
    // two increments.
    Steps(1, 9);
    EXPECT_EQ(won, (std::vector<int>{1}));
    Steps(1, 0.5f);
    EXPECT_EQ(won, (std::vector<int>{1, 2}));
    Steps(1, 0.5f);
    EXPECT_EQ(won, (std::vector<int>{1, 2, 3}));
}

TEST_F(StarScoreTest, AMaximumBelowAThresholdNeverWinsTheStarsAboveIt) {
    // 5 lies between the first threshold, 4, and the second, 6.
    stars->SetMaxScore(5);
    Steps(20);
    EXPECT_EQ(won, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(stars->GetScore(), 5);
}

TEST_F(StarScoreTest, EqualThresholdsAreWonOnSuccessiveIncrements) {
    stars->SetTwoStarsScore(6);
    stars->SetThreeStartScore(6);
    Steps(1, 6);  // first star only
    // Adding nothing still runs the star check, which hands out the stars already earned.
    Steps(1, 0);
    Steps(1, 0);
    EXPECT_EQ(won, (std::vector<int>{1, 2, 3}));
}

TEST_F(StarScoreTest, ResetHandlersSeeTheOldScoreThenEverythingIsZero) {
    Steps(7);
    float seenScore = -1;
    int seenStars = -1;
    stars->OnResetScore.Add([&] {
        seenScore = stars->GetScore();
        seenStars = stars->NumberOfStars();
    });
    // A level change is what triggers the reset.
    levelManager->OnLevelChanged.Raise();
    EXPECT_FLOAT_EQ(seenScore, 7);
    EXPECT_EQ(seenStars, 2);
    EXPECT_FLOAT_EQ(stars->GetScore(), 0);
    EXPECT_EQ(stars->NumberOfStars(), 0);
    Steps(4);
    EXPECT_EQ(won, (std::vector<int>{1, 2, 1}));
}

TEST(ProgressionScoreTest, ProgressionOfAZeroMaximumIsZeroNotNaN) {
    Engine engine;
    auto* score = engine.CreateGameObject("Score")->AddComponent<ProgressionScore>();
    // The score is capped to 0, which would make progression 0 divided by 0.
    score->SetMaxScore(0);
    score->IncrementScore(1);
    EXPECT_FLOAT_EQ(score->GetScore(), 0);
    EXPECT_FLOAT_EQ(score->GetProgression(), 0);
}

}  // namespace
}  // namespace pp::testing
