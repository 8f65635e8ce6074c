#include "scoring/StarScore.h"

namespace pp {

void StarScore::IncrementScore(float scoreStep) {
    AddCapped(scoreStep);
    // Third star down to the first, each against the count left by the test before it: one
    // increment wins at most one star.
    if (_currentScore >= static_cast<float>(threeStartScore) && _currentStars == 2) {
        _currentStars = 3;
        OnWinStar.Raise(3);
    }
    if (_currentScore >= static_cast<float>(twoStarsScore) && _currentStars == 1) {
        _currentStars = 2;
        OnWinStar.Raise(2);
    }
    if (_currentScore >= static_cast<float>(oneStarsScore) && _currentStars == 0) {
        _currentStars = 1;
        OnWinStar.Raise(1);
    }
}

void StarScore::Reset() {
    ProgressionScore::Reset();
    _currentStars = 0;
}

}  // namespace pp
