#include "scoring/ScoreBehaviour.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"

namespace pp {

void ScoreBehaviour::Awake() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->LevelManager()) gm->LevelManager()->OnLevelChanged.Add(this, [this] { Reset(); });
}

void ScoreBehaviour::Reset() {
    OnResetScore.Raise();
}

}  // namespace pp
