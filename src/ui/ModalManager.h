#pragma once
// Owns the game's modals: the new-skin-unlocked and new-skin-waiting modals of the skins screen
// and the yes/no confirmation.

#include "platform/scene/Component.h"
#include "ui/Modal.h"

namespace pp {

class ConfirmModal;
class UIMessageInfo;

class ModalManager : public Cloneable<ModalManager> {
  public:
    Modal* newSkinModal = nullptr;
    Modal* newSkinWaitingModal = nullptr;
    GameObject* confirmModal = nullptr;  // the confirmation panel's object
    // The one-line message panel, when the scene has one.
    UIMessageInfo* messageInfo = nullptr;

    // The confirmation on `confirmModal`; null (and logged) when the scene has none.
    ConfirmModal* Confirm() const;

    // Hides the new-skin and confirmation modals (no hook); the waiting modal is left alone.
    void ResetUI();
    void ShowUnlockSkinModal();
    void ShowNewSkinWaitingModal();
    void HideNewSkinWaitingModal();

  protected:
    void Start() override;

  private:
    void ShowModal(Modal* pModal, bool show);
};

}  // namespace pp
