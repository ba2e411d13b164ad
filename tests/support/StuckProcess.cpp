/*
 * Gathers a text report on a hung child from /proc and, where installed, from gdb. The program,
 * scheduler state and kernel wait point come first, the thread stacks last. A part that cannot be
 * read leaves a placeholder or a blank, so the rest of the report still reaches the failure
 * message.
 */
#include "support/StuckProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/TempDir.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxStackLines = 400;

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The "State:" line of /proc/PID/status, without its name.
std::string schedulerState(const fs::path& proc) {
    std::ifstream in(proc / "status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("State:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
    return "?";
}

// Every thread's stack, from gdb attached for a moment; "" without gdb.
std::string threadStacks(pid_t pid) {
    // Empty stands for "no gdb" only; a gdb that ran without a result gets its own text below, so
    // the caller can tell the two apart.
    if (std::system("command -v gdb > /dev/null 2>&1") != 0) return "";
    TempDir dir;
    const fs::path out = dir / "gdb.txt";
    // The time limit keeps a gdb that hangs from blocking the test as well.
    const std::string command = "timeout 60 gdb -p " + std::to_string(pid) +
                                " -batch -nx -ex 'set print frame-arguments none' -ex 'thread apply all bt' > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::istringstream text(readFile(out));
    std::string stacks;
    int lines = 0;
    for (std::string line; std::getline(text, line) && lines < kMaxStackLines;)
        if (line.rfind("Thread ", 0) == 0 || line.rfind('#', 0) == 0) {
            stacks += line + '\n';
            ++lines;
        }
    // The status is the raw one from system(): a time-out, exit code 124, shows as 31744 (124 *
    // 256).
    return stacks.empty() ? "(gdb read no stacks; status " + std::to_string(status) + ")\n" : stacks;
}

}  // namespace

std::string describeStuckProcess(pid_t pid) {
    const fs::path proc = fs::path("/proc") / std::to_string(pid);
    std::error_code ec;
    const fs::path program = fs::read_symlink(proc / "exe", ec);
    if (ec) return "process " + std::to_string(pid) + " is gone\n";
    std::string report = "process " + std::to_string(pid) + " runs " + program.string();
    // A fork keeps its parent's program until exec, so both links then name the same file.
    if (program == fs::read_symlink("/proc/self/exe", ec)) report += " (a fork of this test that has not reached exec)";
    // Read before gdb attaches, because attaching stops the process and would change its state.
    report += "; state " + schedulerState(proc) + ", waiting in " + firstLine(proc / "wchan") + "\n";
    const std::string stacks = threadStacks(pid);
    report += stacks.empty() ? "(gdb is not installed: no stacks)\n" : stacks;
    return report;
}

}  // namespace testsupport
