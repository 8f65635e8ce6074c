#pragma once
// Every scorer goes through here; the level's score behaviour is chosen in the scene.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "scoring/ScoreBehaviour.h"

namespace pp {

class ScoreManager : public Cloneable<ScoreManager> {
  public:
    void IncrementScore(float scoreStep);

    ScoreBehaviour* Score() const { return score_.Get(); }
    void SetScore(ScoreBehaviour* score) { score_ = score; }

  private:
    Handle<ScoreBehaviour> score_;
};

}  // namespace pp
