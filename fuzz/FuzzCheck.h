#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when an expectation of a target does not hold;
// libFuzzer then keeps the input as a crash.
inline void fuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
