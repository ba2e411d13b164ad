/*
 * Applies the character limit to assigned text; zero or less cuts nothing.
 */
#include "engine/InputField.h"

#include "engine/Utf16Units.h"

namespace engine {

void InputField::setText(std::string value) {
    if (characterLimit > 0) value = cutToUtf16Units(value, static_cast<std::size_t>(characterLimit));
    text = std::move(value);
}

}  // namespace engine
