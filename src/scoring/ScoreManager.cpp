/*
 * Forwards score steps to the chosen behaviour, dropping them without one.
 */
#include "scoring/ScoreManager.h"

namespace pp {

void ScoreManager::IncrementScore(float scoreStep) {
    if (ScoreBehaviour* s = score_.Get()) s->IncrementScore(scoreStep);
}

}  // namespace pp
