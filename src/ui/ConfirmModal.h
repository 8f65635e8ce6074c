#pragma once
// The yes/no question over the current screen. `Show` opens it with an already localized
// question and a callback told true (confirmed) or false (cancelled); it scales in and out on
// real time, so it answers the same over a paused or slowed game.

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Button;
class Text;
class Transform;

class ConfirmModal : public Cloneable<ConfirmModal> {
  public:
    using Answer = std::function<void(bool confirmed)>;

    ObjectPtr<Text> modalText;
    ObjectPtr<Button> confirmButton;
    ObjectPtr<Text> confirmButtonText;
    ObjectPtr<Button> cancelButton;

    static constexpr float kScaleSeconds = 0.2f;

    // Opens (or reopens, also while closing) with `text`; only this opening's `callback` will be
    // told the answer, once.
    void Show(const std::string& text, Answer callback);
    // Scales away, then switches its object off. An unanswered question stays unanswered.
    void Hide();
    void SetConfirmText(const std::string& text);

    // Open or opening, with a question waiting for its answer.
    bool IsAsking() const { return static_cast<bool>(pending_); }

    // The buttons' presses.
    void Confirm() { Reply(true); }
    void Cancel() { Reply(false); }

  protected:
    void Awake() override;
    void Update() override;  // Escape (a phone's back button) cancels

  private:
    Transform& ModalTransform();
    void Reply(bool confirmed);
    Transform* transform_ = nullptr;  // looked up on first use
    Answer pending_;
    TweenHandle scaling_;
};

}  // namespace pp
