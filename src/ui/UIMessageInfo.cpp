/*
 * Show writes the text, then tweens this object's scale to 1; Hide tweens it to 0. They share one
 * handle and kill its running tween first, so two never pull the scale at once.
 */
#include "ui/UIMessageInfo.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace pp {

void UIMessageInfo::Awake() {
    if (!text) Log::Error("UIMessageInfo '{}' has no text to show", gameObject()->name());
}

Transform& UIMessageInfo::PanelTransform() {
    // Looked up on first use, so neither Show nor Hide needs a set-up call before it.
    if (!transform_) transform_ = &transform();
    return *transform_;
}

void UIMessageInfo::Show(const std::string& message) {
    SetText(message);
    scaling_.Kill();
    scaling_ = Tweens::Scale(PanelTransform(), 1.0f, kScaleSeconds).SetRealtime();
}

void UIMessageInfo::Hide() {
    scaling_.Kill();
    scaling_ = Tweens::Scale(PanelTransform(), 0.0f, kScaleSeconds).SetRealtime();
}

void UIMessageInfo::SetText(const std::string& message) {
    if (text) text->SetText(message);  // a missing text was named when it woke
}

}  // namespace pp
