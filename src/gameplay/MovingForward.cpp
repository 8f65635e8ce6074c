#include "gameplay/MovingForward.h"

#include "core/Hub.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace pp {

void MovingForward::Update() {
    if (!m_LevelManager) {
        IGameManager* gm = Hub();
        m_LevelManager = gm ? gm->LevelManager() : nullptr;
    }
    ILevelManager* lm = m_LevelManager.Get();
    if (!lm || !lm->IsLevelStarted()) return;
    transform().Translate(Vec3{0, 0, -1} * (Speed * Time::deltaTime()));
}

}  // namespace pp
