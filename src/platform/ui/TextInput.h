#pragma once
// A one-line text field: a press focuses it, typed characters (UTF-8) are appended up to
// `maxLength` characters, Backspace removes the last character, Return or a press elsewhere
// ends the edit. It shows its text, or the placeholder when empty, through `label` (a child
// Text, left-aligned and inset 16 units, where the caret follows it).

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class Text;

class TextInput : public Cloneable<TextInput> {
  public:
    Handle<Text> label;
    std::string placeholder;
    int maxLength = 16;  // characters, not bytes
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to maxLength) without raising onValueChanged.
    void SetText(std::string text);
    bool focused() const { return focused_; }

    // Pointer and keyboard routing (UiSystem).
    void Focus();
    void EndEdit();
    void Type(const std::string& utf8);
    void Backspace();

  protected:
    void LateUpdate() override { RefreshLabel(); }
    void OnDisable() override;

  private:
    void RefreshLabel();
    std::string text_;
    bool focused_ = false;
};

// Characters (code points) in a UTF-8 string, and the string cut to at most `count` of them.
size_t Utf8Length(const std::string& s);
std::string Utf8Prefix(const std::string& s, size_t count);

}  // namespace pp
