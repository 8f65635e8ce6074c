#include "scoring/ProgressionScore.h"

namespace pp {

void ProgressionScore::AddCapped(float scoreStep) {
    const float sum = currentScore_ + scoreStep;
    currentScore_ = sum > static_cast<float>(maxScore_) ? static_cast<float>(maxScore_) : sum;
}

void ProgressionScore::IncrementScore(float scoreStep) {
    AddCapped(scoreStep);
}

void ProgressionScore::Reset() {
    ScoreBehaviour::Reset();
    currentScore_ = 0;
}

float ProgressionScore::GetProgression() const {
    // A zero maximum (a level without walls) reads as no progress rather than NaN.
    if (maxScore_ == 0) return 0;
    return currentScore_ / static_cast<float>(maxScore_);
}

}  // namespace pp
