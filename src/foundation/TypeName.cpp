#include "foundation/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace {

// The full, demangled name of the type.
std::string demangled(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && text) return text.get();
#endif
    return type.name();
}

// Drops a leading "class " or "struct " (some compilers name types that way).
std::string withoutKeyword(std::string name) {
    for (const char* kw : {"class ", "struct "}) {
        const std::string prefix = kw;
        if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
    }
    return name;
}

}  // namespace

std::string bareClassName(const std::type_info& type) {
    const std::string full = withoutKeyword(demangled(type));
    // Only qualifiers before any template argument list count as namespaces.
    const std::size_t args = full.find('<');
    const std::size_t cut = full.rfind("::", args == std::string::npos ? std::string::npos : args);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}
