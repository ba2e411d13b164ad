#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A one-line text entry. The platform types into the focused field; the
// headless driver sets its text directly. As in other text fields, the text
// is selected when the field gets the focus, so typing replaces it and one
// Backspace clears it; Return confirms.
class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0 = no limit; counted in UTF-16 code units (see Utf16Units.h)
    bool focused = false;
    // The whole text is selected: the next edit replaces it.
    bool selected = false;
    std::function<void(const std::string&)> onEndEdit;
    // Return pressed in the focused field.
    std::function<void()> onSubmit;

    // Replaces the text, cut to the character limit; a selection ends.
    void setText(std::string value);
    // Takes the focus with the whole text selected.
    void focus();
    // Applies one frame's editing: backspaces characters deleted from the end (a
    // selection goes with the first), then typed appended.
    void edit(int backspaces, const std::string& typed);
    // Return: runs onSubmit.
    void submit();
    std::string typeName() const override { return "InputField"; }

protected:
    // A first press focuses and selects; a press in the focused field ends the selection.
    void onPointerDown() override;
    bool wantsPointer() const override { return true; }
};

}  // namespace engine
