#include "engine/InputField.h"

namespace engine {

void InputField::setText(std::string value) {
    if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit) {
        std::size_t cut = static_cast<std::size_t>(characterLimit);
        // Do not split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    text = std::move(value);
}

}  // namespace engine
