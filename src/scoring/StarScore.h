#pragma once
// A progression score that wins up to three stars as it crosses three thresholds, at most one
// star per increment and always in order.

#include "platform/scene/Event.h"
#include "scoring/ProgressionScore.h"

namespace pp {

class StarScore : public Cloneable<StarScore, ProgressionScore> {
  public:
    StarScore() { maxScore = 10; }

    // The new star count (1, 2 or 3).
    Event<int> OnWinStar;

    void IncrementScore(float scoreStep) override;
    void Reset() override;

    int NumberOfStars() const { return _currentStars; }
    int OneStarsScore() const { return oneStarsScore; }
    void SetOneStarsScore(int v) { oneStarsScore = v; }
    int TwoStarsScore() const { return twoStarsScore; }
    void SetTwoStarsScore(int v) { twoStarsScore = v; }
    int ThreeStartScore() const { return threeStartScore; }
    void SetThreeStartScore(int v) { threeStartScore = v; }

  private:
    int oneStarsScore = 4;
    int twoStarsScore = 6;
    int threeStartScore = 8;
    int _currentStars = 0;
};

}  // namespace pp
