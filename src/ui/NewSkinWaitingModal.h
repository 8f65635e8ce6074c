#pragma once
// A modal that says a new skin is waiting on the skins screen. Nothing in the game's flow opens
// it; the modal manager can (ShowNewSkinWaitingModal).

#include "ui/Modal.h"

namespace pp {

class NewSkinWaitingModal : public Cloneable<NewSkinWaitingModal, Modal> {
  public:
    void ShowModal() override {}
    void WillRemoveModal() override {}
    // Closes it through the modal manager.
    void HideModal();

  protected:
    void Awake() override;
};

}  // namespace pp
