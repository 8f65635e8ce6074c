/*
 * Wires the button at "Panel/Close" to a close request that goes through the hub to the modal
 * manager; the modal does not deactivate its own object here.
 */
#include "ui/NewSkinWaitingModal.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/ModalManager.h"

namespace pp {

void NewSkinWaitingModal::Awake() {
    if (Transform* t = transform().Find("Panel/Close"))
        if (auto* button = t->gameObject()->GetComponent<Button>())
            button->onClick.Add(this, [this] { HideModal(); });
}

void NewSkinWaitingModal::HideModal() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    // The hub is tested first, so its modal manager is asked for only when there is a hub.
    if (!gm || !gm->ModalManager()) {
        Log::Error("The new-skin waiting modal has no modal manager to close it");
        return;
    }
    gm->ModalManager()->HideNewSkinWaitingModal();
}

}  // namespace pp
