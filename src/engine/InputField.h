#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {

// A one-line text entry. The platform types into the focused field; the
// headless driver sets its text directly.
class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0 = no limit; counted in UTF-16 code units (see Utf16Units.h)
    bool focused = false;
    std::function<void(const std::string&)> onEndEdit;

    // Replaces the text, cut to the character limit.
    void setText(std::string value);
    std::string typeName() const override { return "InputField"; }

protected:
    void onPointerDown() override { focused = true; }
    bool wantsPointer() const override { return true; }
};

}  // namespace engine
