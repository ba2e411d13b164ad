/*
 * Editing happens only at the end of a UTF-8 string: edit() works on a copy and stores it through
 * setText(), so typed text meets the same limit as text set directly. The selection is one flag
 * for the whole text, set on focus and ended by setText() or a second press.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf16Units.h"

namespace engine {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the last UTF-8 character of text: its continuation bytes, then its lead byte.
void dropLastCharacter(std::string& text) {
    while (!text.empty() && continuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::setText(std::string value) {
    if (characterLimit > 0) value = cutToUtf16Units(value, static_cast<std::size_t>(characterLimit));
    text = std::move(value);
    selected = false;
}

void InputField::focus() {
    focused = true;
    selected = !text.empty();
}

void InputField::onPointerDown() {
    if (focused) {
        selected = false;
    } else {
        focus();
    }
}

void InputField::edit(int backspaces, const std::string& typed) {
    // Without this return, a frame with no input would clear a selected text.
    if (backspaces <= 0 && typed.empty()) return;
    std::string t = text;
    if (selected) {
        t.clear();
        if (backspaces > 0) --backspaces;
    }
    for (int i = 0; i < backspaces && !t.empty(); ++i) dropLastCharacter(t);
    setText(t + typed);
}

void InputField::submit() {
    if (onSubmit) onSubmit();
}

}  // namespace engine
