/*
 * Switches modals by setting their object active and then calling their hook. The modal pointers
 * may be null, in which case the request does nothing, except that asking for the confirmation
 * logs an error and returns null, which callers must check.
 */
#include "ui/ModalManager.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "ui/ConfirmModal.h"

namespace pp {

void ModalManager::Start() {
    ResetUI();
}

void ModalManager::ResetUI() {
    if (newSkinModal) newSkinModal->gameObject()->SetActive(false);
    if (confirmModal) confirmModal->SetActive(false);
}

ConfirmModal* ModalManager::Confirm() const {
    ConfirmModal* modal = confirmModal ? confirmModal->GetComponent<ConfirmModal>() : nullptr;
    if (!modal) Log::Error("ModalManager: the scene has no confirmation modal to ask with");
    return modal;
}

void ModalManager::ShowUnlockSkinModal() {
    ShowModal(newSkinModal, true);
}

void ModalManager::ShowNewSkinWaitingModal() {
    ShowModal(newSkinWaitingModal, true);
}

void ModalManager::HideNewSkinWaitingModal() {
    ShowModal(newSkinWaitingModal, false);
}

void ModalManager::ShowModal(Modal* pModal, bool show) {
    if (!pModal) return;
    pModal->gameObject()->SetActive(show);
    // The active state is set before this call, so the hook can tell showing from hiding by it.
    pModal->ShowModal();  // also when hiding
}

}  // namespace pp
