#include "gameplay/DemoFinishLine.h"

#include "core/Hub.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

void DemoFinishLine::OnTriggerEnter(Collider* other) {
    OnObjectEntered(other ? other->gameObject() : nullptr);
}

void DemoFinishLine::OnObjectEntered(const GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager()) gm->LevelManager()->LevelFinished(true);
}

}  // namespace pp
