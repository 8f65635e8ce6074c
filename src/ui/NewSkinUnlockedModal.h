#pragma once
// The modal that celebrates a newly unlocked skin on the skins screen: its name, and a button
// that closes it with its hiding animation.

#include "platform/scene/ObjectPtr.h"
#include "ui/Modal.h"

namespace pp {

class Animator;
class PlayerSkin;
class Text;
class Transform;

class NewSkinUnlockedModal : public Cloneable<NewSkinUnlockedModal, Modal> {
  public:
    static constexpr float kHideDuration = 0.2f;

    ObjectPtr<Animator> animator;
    ObjectPtr<Text> skinNameText;
    ObjectPtr<Transform> panel;  // pops in when shown, shrinks away when hidden

    void ShowModal() override;
    void WillRemoveModal() override {}
    // Plays "HideUnlockedSkin" and closes the modal once the panel has shrunk away.
    void HideModal();
    void SetUnlockedSkin(const PlayerSkin& skin);

  protected:
    void Awake() override;
};

}  // namespace pp
