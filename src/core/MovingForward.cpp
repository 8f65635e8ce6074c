/*
 * Moves its object along negative z at Speed units per second while a level is started, retrying
 * the level manager lookup each frame until it succeeds.
 */
#include "core/MovingForward.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace pp {

void MovingForward::Update() {
    if (!m_LevelManager) {
        GameManager* gm = SingleInstance<GameManager>::Get();
        m_LevelManager = gm ? gm->LevelManager() : nullptr;
    }
    LevelManager* lm = m_LevelManager.Get();
    if (!lm || !lm->IsLevelStarted()) return;
    transform().Translate(Vec3{0, 0, -1} * (Speed * Time::deltaTime()));
}

}  // namespace pp
