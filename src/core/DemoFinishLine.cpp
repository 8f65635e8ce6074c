#include "core/DemoFinishLine.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "platform/scene/GameObject.h"

namespace pp {

void DemoFinishLine::OnObjectEntered(const GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->LevelManager()) gm->LevelManager()->LevelFinished(true);
}

}  // namespace pp
