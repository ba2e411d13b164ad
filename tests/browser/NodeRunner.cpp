/*
 * Asks a shell whether Node and a runner script work, and answers in text, where an empty string
 * means no problem.
 */
#include "browser/NodeRunner.h"

#include <cstdio>
#include <cstdlib>

namespace testbrowser {

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    // A quote inside the text closes the string, follows escaped, and opens it again: a'b becomes
    // 'a'\''b'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string firstLine(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        for (int c; (c = std::fgetc(pipe)) != EOF && c != '\n';) out += static_cast<char>(c);
        pclose(pipe);
    }
    return out;
}

std::string nodeProblem() {
    if (std::system("node --version > /dev/null 2>&1") != 0)
        return "node is not installed, but the WebAssembly build is there (scripts/bootstrap-web installs it)";
    return "";
}

std::string runnerProblem(const std::string& runner) {
    if (std::string problem = nodeProblem(); !problem.empty()) return problem;
    // Standard error too: a runner that fails says why there.
    const std::string version = firstLine(shellQuoted(runner) + " --version 2>&1");
    // A backward search from position 0 can match only at the start, so this is a prefix test.
    if (version.rfind("tepora ", 0) == 0) return "";
    return runner + " cannot run the game; `" + runner + " --version` said: " + version;
}

}  // namespace testbrowser
