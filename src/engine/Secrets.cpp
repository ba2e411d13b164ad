/*
 * Holds the registered values in one process-wide list, longest first, which mask() and contains()
 * search in that order.
 */
#include "engine/Secrets.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::string>& values() {
    static std::vector<std::string> v;
    return v;
}

}  // namespace

void Secrets::add(std::string value) {
    // An empty value would be found in every text.
    if (value.empty()) return;
    auto& v = values();
    if (std::find(v.begin(), v.end(), value) != v.end()) return;
    v.push_back(std::move(value));
    // Longest first, so that a secret holding another is masked whole.
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool Secrets::contains(std::string_view text) {
    for (const auto& s : values())
        if (text.find(s) != std::string_view::npos) return true;
    return false;
}

std::string Secrets::mask(std::string_view text) {
    std::string out(text);
    for (const auto& s : values()) {
        // The search goes on after the inserted stars, so a value such as "*" cannot match its own
        // replacement endlessly.
        for (auto at = out.find(s); at != std::string::npos; at = out.find(s, at + 3)) out.replace(at, s.size(), "***");
    }
    return out;
}

void Secrets::clear() { values().clear(); }

}  // namespace engine
