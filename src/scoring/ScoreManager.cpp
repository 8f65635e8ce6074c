#include "scoring/ScoreManager.h"

namespace pp {

void ScoreManager::IncrementScore(float scoreStep) {
    if (ScoreBehaviour* s = _score.Get()) s->IncrementScore(scoreStep);
}

}  // namespace pp
