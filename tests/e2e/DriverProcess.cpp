/*
 * Runs the game as a child behind two pipes: commands go in one per line, and JSON lines come
 * back. send() writes a command, then waitFor() pulls lines through readLine() until one holds the
 * wanted key; the lines passed over stay in lines_ and raw_, where logMessages() finds them
 * without touching the pipe. state(), tree(), object() and store() are built on send(), so calling
 * one also advances the transcript. finish() closes the input, so it comes after the last command;
 * it drains the output, reaps the child and remembers the exit code.
 */
#include "e2e/DriverProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "support/ExecArgs.h"
#include "support/StuckProcess.h"

namespace e2e {

namespace {

constexpr int kReplyTimeoutMs = 30'000;
constexpr int kExitTimeoutMs = 10'000;

// $TEPORA_BIN, else the game of the build folder this test was built in (build/tests/test_e2e -> build/tepora).
std::string gameBinary() {
    if (const char* bin = std::getenv("TEPORA_BIN"); bin && *bin) return bin;
    std::error_code ec;
    // With the error_code overload a failed read leaves self empty, and guess becomes a bare
    // relative "tepora"; hence ec is tested along with the file's existence.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto guess = self.parent_path().parent_path() / "tepora";
    if (ec || !std::filesystem::exists(guess)) throw std::runtime_error("TEPORA_BIN is not set");
    return guess.string();
}

constexpr uid_t kNobody = 65534;

// The value of one NAME=VALUE option in a sanitizer's option text ("a=1:b=2"), or "".
std::string optionValue(const std::string& options, const std::string& name) {
    // Looking for "b" in "a=1:b=2": the first item is "a=1" (0 to 3), at moves to 4, no further
    // colon is found, and "b=2" yields "2". The first match wins.
    for (std::size_t at = 0; at < options.size();) {
        std::size_t end = options.find(':', at);
        if (end == std::string::npos) end = options.size();
        const std::string item = options.substr(at, end - at);
        // The "=" belongs to the prefix, so that looking for "b" does not match "bc=1".
        if (item.rfind(name + "=", 0) == 0) return item.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

// Copies a file into folder, readable and runnable by everyone; returns the copy's path.
std::filesystem::path copyForEveryone(const std::filesystem::path& file, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path copy = folder / file.filename();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return copy;
}

}  // namespace

// Rewrites game and env in place, so it has to run before the constructor builds the argument list
// from them.
void DriverProcess::stageForNobody(std::string& game, std::vector<std::string>& env) {
    namespace fs = std::filesystem;
    // The build folder may lie under a home folder that only its owner can enter
    // (root's is 0700), so user nobody gets copies of what it reads, in a folder beside
    // the data folder, which the test makes reachable anyway.
    fs::create_directories(staged_);
    // Set explicitly because the umask can strip these bits when the folder is created.
    fs::permissions(staged_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    game = copyForEveryone(game, staged_).string();
    // A sanitizer build reads its leak suppressions at start and stops when it cannot.
    for (std::string& entry : env) {
        if (entry.rfind("LSAN_OPTIONS=", 0) != 0) continue;
        // 13 is the length of "LSAN_OPTIONS=".
        const std::string options = entry.substr(13);
        const std::string supp = optionValue(options, "suppressions");
        // The old entry stays in the text and the copy's path is appended, which relies on a later
        // option overriding an earlier one.
        if (!supp.empty() && fs::exists(supp))
            entry = "LSAN_OPTIONS=" + options + ":suppressions=" + copyForEveryone(supp, staged_).string();
    }
}

DriverProcess::DriverProcess(const std::filesystem::path& dataDir, std::uint64_t seed,
                             std::vector<std::string> extraArgs, bool unprivileged) {
    std::string game = gameBinary();
    std::vector<std::string> env = testsupport::currentEnvironment();
    // Only root can switch to another user; for anyone else the flag has no effect and the game
    // runs as the current user.
    const bool asNobody = unprivileged && ::geteuid() == 0;
    if (asNobody) {
        staged_ = dataDir.parent_path() / (dataDir.filename().string() + "-game-for-nobody");
        stageForNobody(game, env);
    }
    std::vector<std::string> args{game, "--headless", "--data-dir", dataDir.string(), "--seed",
                                  std::to_string(seed)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The process id and the object's address keep the files apart when several games use the same
    // data folder.
    errFile_ = dataDir.parent_path() / (dataDir.filename().string() + "-stderr-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt");

    // Everything the child needs is made here: between fork and exec it only makes system calls.
    const testsupport::ExecArgs argv(std::move(args)), envp(std::move(env));
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // Opened before the change of user, so nobody needs no right to create files in this
        // folder; the open descriptor survives the switch.
        int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        // The order matters: once setuid has given up root, the groups can no longer be changed.
        if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            constexpr char kMessage[] = "cannot become user nobody\n";
            (void)!::write(2, kMessage, sizeof kMessage - 1);
            ::_exit(126);
        }
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execve(argv.get()[0], argv.get(), envp.get());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers
        // inherited from the test process.
        constexpr char kMessage[] = "cannot start the game (execve failed)\n";
        (void)!::write(2, kMessage, sizeof kMessage - 1);
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The child's ends are closed here by now, so reading out_ can report the end of output once
    // the game is gone.
    in_ = toChild[1];
    out_ = fromChild[0];
    ::signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    // A negative exitCode_ means the child has not been reaped yet.
    if (pid_ > 0 && exitCode_ < 0) finish();
    if (out_ >= 0) ::close(out_);
    std::error_code ec;
    std::filesystem::remove(errFile_, ec);
    if (!staged_.empty()) std::filesystem::remove_all(staged_, ec);
}

// buffer_ carries what was read past a line end: if one read brings "a\nb", this call returns "a"
// and "b" waits for the rest of its line.
bool DriverProcess::readLine(std::string& line) {
    // Fixed once per call, so a line arriving in small pieces does not extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[65536];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

nlohmann::json DriverProcess::waitFor(const std::string& key) {
    std::string line;
    while (readLine(line)) {
        raw_.push_back(line);
        // The last argument turns parse exceptions off: a broken line becomes a discarded value,
        // which fails the test but is still recorded.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        lines_.push_back(j);
        if (j.is_object() && j.contains(key)) return j;
    }
    ADD_FAILURE() << "no line with \"" << key << "\" from the game; " << stuckReport()
                  << "its standard error so far:\n" << errors();
    return nullptr;
}

std::string DriverProcess::stuckReport() {
    // waitid also returns 0 when the child has not exited; a si_pid still at zero tells that case
    // apart.
    siginfo_t info{};
    // WNOWAIT: the exit status stays for finish().
    const bool running = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                         info.si_pid == 0;
    if (!running || stuckReported_) return "";
    stuckReported_ = true;
    return "it is still running:\n" + testsupport::describeStuckProcess(pid_);
}

nlohmann::json DriverProcess::send(const std::string& command) {
    std::string line = command + "\n";
    if (::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "cannot write to the game: " << command;
        return nullptr;
    }
    // Replies are matched to commands by order alone, so a command has to produce exactly one line
    // with "ok".
    return waitFor("ok");
}

int DriverProcess::finish() {
    if (exitCode_ >= 0) return exitCode_;
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    std::string line;
    // Drained before waiting, since a game blocked on a full output pipe could not exit.
    while (readLine(line)) {
        raw_.push_back(line);
        lines_.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    int status = 0;
    for (int waited = 0; waited < kExitTimeoutMs; waited += 10) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // A death by signal is reported as a shell does: SIGTERM (15) gives 143. The value 137
            // below is likewise 128 + 9 for SIGKILL.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the game did not exit; killing it";
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    exitCode_ = 137;
    return exitCode_;
}

void DriverProcess::signal(int sig) {
    // After reaping, the process id may belong to another process, so nothing is sent then.
    if (pid_ > 0 && exitCode_ < 0) ::kill(pid_, sig);
}

std::vector<std::string> DriverProcess::logMessages() const {
    std::vector<std::string> out;
    for (const auto& j : lines_)
        if (j.is_object() && j.contains("log")) out.push_back(j.value("msg", ""));
    return out;
}

std::string DriverProcess::errors() const {
    std::ifstream f(errFile_);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

nlohmann::json DriverProcess::state() {
    auto r = send("state");
    return r.is_object() ? r.value("game", nlohmann::json()) : nlohmann::json();
}

nlohmann::json DriverProcess::tree() {
    auto r = send("tree");
    return r.is_object() ? r.value("objects", nlohmann::json::array()) : nlohmann::json::array();
}

// The first match in tree order wins. The slash in tail makes the name match whole: "Text" does
// not find "scoreText". A missing object fails the test and yields an empty object, on which
// value() still works.
nlohmann::json DriverProcess::object(const std::string& path) {
    // A bare name matches the last part of a path.
    const std::string tail = "/" + path;
    for (const auto& o : tree()) {
        const std::string p = o.value("path", "");
        if (p == path || (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0))
            return o;
    }
    ADD_FAILURE() << "no object " << path << " in the tree";
    return nlohmann::json::object();
}

nlohmann::json DriverProcess::store() {
    auto r = send("store");
    return r.is_object() ? r.value("store", nlohmann::json::object()) : nlohmann::json::object();
}

}  // namespace e2e
