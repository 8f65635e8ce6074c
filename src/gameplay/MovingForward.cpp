/*
 * Shifts its object by speed times frame time while the level is started; until the hub supplies a
 * level manager, it stays put.
 */
#include "gameplay/MovingForward.h"

#include "core/Hub.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace pp {

void MovingForward::Update() {
    if (!levelManager_) {
        IGameManager* gm = Hub();
        levelManager_ = gm ? gm->LevelManager() : nullptr;
    }
    ILevelManager* lm = levelManager_.Get();
    if (!lm || !lm->IsLevelStarted()) return;
    transform().Translate(Vec3{0, 0, -1} * (speed * Time::deltaTime()));
}

}  // namespace pp
