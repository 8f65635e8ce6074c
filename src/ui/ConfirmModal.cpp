#include "ui/ConfirmModal.h"

#include <utility>

#include "localization/LocManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace pp {

Transform& ConfirmModal::ModalTransform() {
    if (!transform_) transform_ = &transform();
    return *transform_;
}

void ConfirmModal::Awake() {
    // One listener per button for the modal's life; each opening only replaces the callback
    // they answer, so an earlier opening's callback can never be told.
    if (confirmButton)
        confirmButton->onClick.Add(this, [this] { Confirm(); });
    else
        Log::Error("ConfirmModal '{}' has no confirm button", gameObject()->name());
    if (cancelButton)
        cancelButton->onClick.Add(this, [this] { Cancel(); });
    else
        Log::Error("ConfirmModal '{}' has no cancel button", gameObject()->name());
}

void ConfirmModal::Update() {
    if (pending_ && Input::GetKeyDown(Key::Escape)) Cancel();
}

void ConfirmModal::Show(const std::string& text, Answer callback) {
    gameObject()->SetActive(true);
    if (modalText) {
        LocManager::UpdateTMP(*modalText);  // the caller's text is in the device's language
        modalText->SetText(text);
    } else
        Log::Error("ConfirmModal '{}' has no text for its question", gameObject()->name());
    pending_ = std::move(callback);
    // A closing modal's shrink would switch it off when done: it gives way to this opening.
    scaling_.Kill();
    scaling_ = Tweens::Scale(ModalTransform(), 1.0f, kScaleSeconds).SetRealtime();
}

void ConfirmModal::Hide() {
    pending_ = nullptr;
    scaling_.Kill();
    GameObject* object = gameObject();
    scaling_ =
        Tweens::Scale(ModalTransform(), 0.0f, kScaleSeconds).SetRealtime().OnComplete([object] {
            object->SetActive(false);
        });
}

void ConfirmModal::SetConfirmText(const std::string& text) {
    if (!confirmButtonText) {
        Log::Error("ConfirmModal '{}' has no confirm label", gameObject()->name());
        return;
    }
    confirmButtonText->SetText(text);
}

void ConfirmModal::Reply(bool confirmed) {
    // A press while the modal closes, after its answer, asks nothing.
    if (!pending_) return;
    Answer answer = std::move(pending_);
    Hide();
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    answer(confirmed);
}

}  // namespace pp
