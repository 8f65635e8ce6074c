#include "gameplay/DemoPlayer.h"

#include "core/Hub.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "scoring/ScoreBehaviour.h"
#include "scoring/ScoreManager.h"

namespace pp {

void DemoPlayer::Awake() {
    if (IGameManager* gm = Hub(); gm && gm->LevelManager())
        gm->LevelManager()->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
}

void DemoPlayer::Start() {
    startPosition_ = transform().position();
    hasStartPosition_ = true;
}

void DemoPlayer::OnLevelChanged() {
    // The demo level is built inside the scene start, so the first level change comes before
    // this runner has a start to return to; moving then would send it to the origin.
    if (hasStartPosition_) transform().SetPosition(startPosition_);
}

void DemoPlayer::Update() {
    IGameManager* gm = Hub();
    if (!gm || !gm->LevelManager() || !gm->LevelManager()->IsLevelStarted()) return;
    if (!Input::GetPointer()) return;
    const float dt = Time::deltaTime();
    transform().Translate(transform().forward() * (kRunSpeed * dt));
    if (gm->ScoreManager())
        if (ScoreBehaviour* score = gm->ScoreManager()->Score())
            score->IncrementScore(kScorePerSecond * dt);
}

}  // namespace pp
