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
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    // Every part of the body carries the tag and crosses the line in turn: the first one wins,
    // and the run is over for the others.
    if (lm && lm->IsLevelStarted()) lm->LevelFinished(true);
}

}  // namespace pp
