/*
 * Finishes the level as won when an object tagged Player enters the trigger, reaching the level
 * flow through the game manager.
 */
#include "core/DemoFinishLine.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace pp {

GameManager* DemoFinishLine::Hub() {
    // A failed lookup is not kept, so the next call searches again.
    if (!m_GameManager) m_GameManager = SingleInstance<GameManager>::Get();
    return m_GameManager.Get();
}

void DemoFinishLine::OnTriggerEnter(Collider* other) {
    OnObjectEntered(other ? other->gameObject() : nullptr);
}

void DemoFinishLine::OnObjectEntered(const GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    GameManager* gm = Hub();
    if (gm && gm->LevelManager()) gm->LevelManager()->LevelFinished(true);
}

}  // namespace pp
