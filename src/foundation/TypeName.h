#pragma once

#include <string>
#include <typeinfo>

// The bare class name of a type ("AdsHelper"): the compiler's name for it,
// demangled, without namespaces or a "class "/"struct " prefix.
std::string bareClassName(const std::type_info& type);
