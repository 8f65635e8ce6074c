#include "scoring/ProgressionScore.h"

namespace pp {

void ProgressionScore::AddCapped(float scoreStep) {
    const float sum = _currentScore + scoreStep;
    _currentScore = sum > static_cast<float>(maxScore) ? static_cast<float>(maxScore) : sum;
}

void ProgressionScore::IncrementScore(float scoreStep) {
    AddCapped(scoreStep);
}

void ProgressionScore::Reset() {
    ScoreBehaviour::Reset();
    _currentScore = 0;
}

float ProgressionScore::GetProgression() const {
    // A zero maximum (a level without walls) reads as no progress rather than NaN.
    if (maxScore == 0) return 0;
    return _currentScore / static_cast<float>(maxScore);
}

}  // namespace pp
