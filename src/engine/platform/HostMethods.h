#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/platform/HostActivity.h"

namespace engine {

// The methods the host activity offers the app: name, number of text
// arguments, and whether it answers with a truth value. Header-only so that
// the platform hosts can check calls against it.
struct HostMethod {
    std::string_view name;
    std::size_t arity;
    bool returnsBool;
};

inline constexpr std::array<HostMethod, 8> kHostMethods{{
    {"shareImage", 2, false},      // image file path, share text
    {"gotoMarket", 1, false},      // market link, store page or promotion address
    {"isAppInstalled", 1, true},   // package id
    {"showMoreGames", 0, false},
    {"showToastShort", 1, false},  // message
    {"showToastLong", 1, false},   // message
    {"hideLogoView", 0, false},    // takes the start-up cover away
    {"backKeyPressed", 0, false},
}};

// The method of that name taking argc arguments with that kind of result;
// throws HostMethodMissing when the host has no such form.
inline const HostMethod& requireHostMethod(std::string_view name, std::size_t argc, bool wantsBool) {
    for (const HostMethod& m : kHostMethods)
        if (m.name == name && m.arity == argc && m.returnsBool == wantsBool) return m;
    throw HostMethodMissing("no method " + std::string(name) + " taking " + std::to_string(argc) +
                                    (wantsBool ? " arguments and returning boolean" : " arguments without result") +
                                    " in the host activity");
}

}  // namespace engine
