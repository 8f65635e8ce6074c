#pragma once
// The score of a level. Resets itself whenever the level changes.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class ScoreBehaviour : public Component {
  public:
    // Raised before the score is cleared: handlers still read the old score.
    Event<> OnResetScore;

    virtual void IncrementScore(float scoreStep) = 0;
    virtual float GetScore() const = 0;
    virtual void Reset();

  protected:
    ScoreBehaviour() = default;
    ScoreBehaviour(const ScoreBehaviour&) = default;
    void Awake() override;
};

}  // namespace pp
