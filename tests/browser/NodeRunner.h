#pragma once

#include <string>

namespace testbrowser {

// s in single quotes for a POSIX shell.
std::string shellQuoted(const std::string& s);

// The first line that a shell command prints on standard output.
std::string firstLine(const std::string& command);

// Why Node cannot run the WebAssembly build's programs, or "" when it can. Once the
// build is there, a runner that cannot run is a fault to report, never a reason to skip.
std::string nodeProblem();

// Why the runner script (tepora-node, tepora-page-shim) cannot start the game, or ""
// when `RUNNER --version` answers as the game does.
std::string runnerProblem(const std::string& runner);

}  // namespace testbrowser
