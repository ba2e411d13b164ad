#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A list of words (a program and its arguments, or NAME=VALUE environment entries)
// as the null-terminated array that execve takes, made before a fork. The child of a
// test that runs threads (a local server) must not allocate between fork and exec:
// the sanitizer build's allocator may have been locked by another thread at the fork,
// and the child would wait for that lock forever, before the program ever starts.
class ExecArgs {
public:
    explicit ExecArgs(std::vector<std::string> words);
    ExecArgs(const ExecArgs&) = delete;
    ExecArgs& operator=(const ExecArgs&) = delete;

    // The words as C strings, then a null pointer; valid while this object lives.
    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// The environment of this process, as words for ExecArgs.
std::vector<std::string> currentEnvironment();

}  // namespace testsupport
