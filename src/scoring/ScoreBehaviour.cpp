/*
 * Raises the reset event on level changes; the virtual Reset lets derived scores clear themselves.
 */
#include "scoring/ScoreBehaviour.h"

#include "core/Hub.h"

namespace pp {

void ScoreBehaviour::Awake() {
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager()) gm->LevelManager()->OnLevelChanged.Add(this, [this] { Reset(); });
}

void ScoreBehaviour::Reset() {
    OnResetScore.Raise();
}

}  // namespace pp
