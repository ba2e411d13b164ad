#pragma once

#include <string>
#include <variant>

namespace engine {

// One stored value: each key holds either an integer or a text.
using SettingsValue = std::variant<int, std::string>;

}  // namespace engine
