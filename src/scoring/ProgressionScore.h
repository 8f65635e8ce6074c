#pragma once
// A score capped at maxScore, read as a 0..1 progression by the HUD bar.

#include "scoring/ScoreBehaviour.h"

namespace pp {

class ProgressionScore : public Cloneable<ProgressionScore, ScoreBehaviour> {
  public:
    void IncrementScore(float scoreStep) override;
    float GetScore() const override { return _currentScore; }
    void Reset() override;
    virtual float GetProgression() const;

    int MaxScore() const { return maxScore; }
    void SetMaxScore(int value) { maxScore = value; }

  protected:
    // Adds the step, capped at maxScore.
    void AddCapped(float scoreStep);

    int maxScore = 10;
    float _currentScore = 0;
};

}  // namespace pp
