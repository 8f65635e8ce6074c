#pragma once
// A small panel over the current screen, switched by the modal manager.

#include "platform/scene/Component.h"
#include "ui/IModal.h"

namespace pp {

class Modal : public Component, public IModal {
  public:
    // Called whenever the modal manager switches this modal, on or off.
    void ShowModal() override = 0;
    virtual void WillRemoveModal() = 0;

  protected:
    Modal() = default;
    Modal(const Modal&) = default;
};

}  // namespace pp
