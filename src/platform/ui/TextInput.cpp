/*
 * Edits one line of UTF-8 by whole characters and shows it through the label. Focus starts an
 * edit, Type and Backspace act only during it, and EndEdit closes it with onEndEdit. Both edits
 * refresh the label before they raise onValueChanged.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace pp {
namespace {
// Bytes after the first of a UTF-8 sequence have the form 10xxxxxx.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Cuts just before the lead byte of the first character beyond `count`, so no sequence is split:
// "aéb" cut to 2 keeps three bytes.
std::string Utf8Prefix(const std::string& s, size_t count) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(s[i]) && n++ == count) return s.substr(0, i);
    return s;
}

void TextInput::SetText(std::string text) {
    text_ = Utf8Prefix(text, static_cast<size_t>(std::max(0, maxLength)));
    RefreshLabel();
}

void TextInput::Focus() {
    focused_ = true;
    Input::SetTextInputActive(true);
}

void TextInput::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls EndEdit again returns at once.
    focused_ = false;
    Input::SetTextInputActive(false);
    onEndEdit.Raise(text_);
}

void TextInput::Type(const std::string& utf8) {
    if (!focused_ || utf8.empty()) return;
    std::string clean;
    // The unsigned cast lets bytes from 0x80 up through; as a signed char they would be negative
    // and dropped as control characters.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;  // one line
    const size_t limit = static_cast<size_t>(std::max(0, maxLength));
    const size_t have = Utf8Length(text_);
    if (have >= limit) return;
    const size_t room = limit - have;
    clean = Utf8Prefix(clean, room);
    if (clean.empty()) return;
    text_ += clean;
    RefreshLabel();
    onValueChanged.Raise(text_);
}

void TextInput::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the last character's lead byte, then erases from
    // there.
    size_t i = text_.size() - 1;
    while (i > 0 && IsContinuation(text_[i]))
        --i;
    text_.erase(i);
    RefreshLabel();
    onValueChanged.Raise(text_);
}

// Ends the edit without raising onEndEdit.
void TextInput::OnDisable() {
    if (focused_) {
        focused_ = false;
        Input::SetTextInputActive(false);
    }
}

void TextInput::RefreshLabel() {
    Text* t = label.Get();
    if (!t) return;
    // The placeholder gives way as soon as the field has focus, even while it is empty.
    const std::string& shown = text_.empty() && !focused_ ? placeholder : text_;
    if (t->text() != shown) {
        t->SetText(shown);
        t->style.font = UiFontForText(shown);
    }
}

}  // namespace pp
