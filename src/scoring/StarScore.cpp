#include "scoring/StarScore.h"

namespace pp {

void StarScore::IncrementScore(float scoreStep) {
    AddCapped(scoreStep);
    // Third star down to the first, each against the count left by the test before it: one
    // increment wins at most one star.
    if (currentScore_ >= static_cast<float>(threeStarsScore_) && currentStars_ == 2) {
        currentStars_ = 3;
        OnWinStar.Raise(3);
    }
    if (currentScore_ >= static_cast<float>(twoStarsScore_) && currentStars_ == 1) {
        currentStars_ = 2;
        OnWinStar.Raise(2);
    }
    if (currentScore_ >= static_cast<float>(oneStarScore_) && currentStars_ == 0) {
        currentStars_ = 1;
        OnWinStar.Raise(1);
    }
}

void StarScore::Reset() {
    ProgressionScore::Reset();
    currentStars_ = 0;
}

}  // namespace pp
