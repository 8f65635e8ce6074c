#pragma once
// A progression score that wins up to three stars as it crosses three thresholds, at most one
// star per increment and always in order.

#include "platform/scene/Event.h"
#include "scoring/ProgressionScore.h"

namespace pp {

class StarScore : public Cloneable<StarScore, ProgressionScore> {
  public:
    StarScore() { maxScore_ = 10; }

    // The new star count (1, 2 or 3).
    Event<int> OnWinStar;

    void IncrementScore(float scoreStep) override;
    void Reset() override;

    int NumberOfStars() const { return currentStars_; }
    int OneStarsScore() const { return oneStarScore_; }
    void SetOneStarsScore(int v) { oneStarScore_ = v; }
    int TwoStarsScore() const { return twoStarsScore_; }
    void SetTwoStarsScore(int v) { twoStarsScore_ = v; }
    int ThreeStartScore() const { return threeStarsScore_; }
    void SetThreeStartScore(int v) { threeStarsScore_ = v; }

  private:
    int oneStarScore_ = 4;
    int twoStarsScore_ = 6;
    int threeStarsScore_ = 8;
    int currentStars_ = 0;
};

}  // namespace pp
