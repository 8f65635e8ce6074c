#pragma once
// A score capped at its maximum, read as a 0..1 progression by the HUD bar.

#include "scoring/ScoreBehaviour.h"

namespace pp {

class ProgressionScore : public Cloneable<ProgressionScore, ScoreBehaviour> {
  public:
    void IncrementScore(float scoreStep) override;
    float GetScore() const override { return currentScore_; }
    void Reset() override;
    virtual float GetProgression() const;

    int MaxScore() const { return maxScore_; }
    void SetMaxScore(int value) { maxScore_ = value; }

  protected:
    // Adds the step, capped at the maximum.
    void AddCapped(float scoreStep);

    int maxScore_ = 10;
    float currentScore_ = 0;
};

}  // namespace pp
