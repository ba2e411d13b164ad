/*
 * Builds the null-terminated word array for exec calls and copies the process environment into
 * strings.
 */
#include "support/ExecArgs.h"

extern char** environ;

namespace testsupport {

ExecArgs::ExecArgs(std::vector<std::string> words) : words_(std::move(words)) {
    pointers_.reserve(words_.size() + 1);
    // Pointers are taken after the move, because they point into words_ itself.
    for (std::string& w : words_) pointers_.push_back(w.data());
    pointers_.push_back(nullptr);
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> env;
    // The environment array ends with a null pointer.
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    return env;
}

}  // namespace testsupport
