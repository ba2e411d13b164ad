#pragma once

#include <optional>
#include <string>

// What both promotion forms ask of an entry.
namespace promote {

// True when the app may be promoted here: it is not this app itself and the
// host reports it as not installed (an absent package is asked about with no id).
bool isPromotable(const std::optional<std::string>& package);
// "True" or "False", as the log lines write truth values.
inline const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace promote
