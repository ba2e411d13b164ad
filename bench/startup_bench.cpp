// Start of the desktop game to its first presented frame, under a private
// Xvfb: the wall time from starting the process to its "first frame presented"
// log line, over several runs, each with a fresh data folder. Skips (and
// succeeds) when Xvfb or the game is missing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kXvfbStartLimit = std::chrono::seconds(10);
constexpr auto kFirstFrameLimit = std::chrono::seconds(20);
constexpr auto kExitLimit = std::chrono::seconds(5);

std::string xvfbPath() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        fs::path p = fs::path(dir) / "Xvfb";
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// The game next to the benchmarks folder (build-dir/tepora), or $TEPORA_BIN.
std::string gamePath() {
    if (const char* bin = std::getenv("TEPORA_BIN")) return bin;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path game = self.parent_path().parent_path() / "tepora";
    return access(game.c_str(), X_OK) == 0 ? game.string() : std::string{};
}

// Milliseconds left until a deadline, for poll().
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// Reads from fd until `text` has appeared in what was read (true) or the deadline passed.
bool readUntil(int fd, const std::string& text, Clock::time_point deadline, std::string* got = nullptr) {
    std::string seen;
    char buf[4096];
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, msLeft(deadline)) <= 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;  // the other end closed
        seen.append(buf, static_cast<std::size_t>(n));
        if (seen.find(text) != std::string::npos) {
            if (got) *got = seen;
            return true;
        }
        if (seen.size() > 1'000'000) seen.erase(0, seen.size() - text.size());
    }
    return false;
}

// Stops a child: SIGTERM, then SIGKILL when it does not end in time.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    auto deadline = Clock::now() + kExitLimit;
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts argv with its stdout or stderr (which) into a pipe; the read end goes to *out.
std::optional<pid_t> spawnPiped(const std::vector<std::string>& args, int which, int* out,
                                const std::vector<std::string>& extraEnv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], which);
    posix_spawn_file_actions_addopen(&actions, which == 1 ? 2 : 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    *out = fds[0];
    return pid;
}

// A private X server for the runs; display empty when it did not come up.
struct Xvfb {
    pid_t pid = 0;
    std::string display;

    explicit Xvfb(const std::string& path) {
        int fd = -1;
        // -displayfd 1: the server writes its display number on its standard output.
        auto p = spawnPiped({path, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, 1,
                            &fd, {});
        if (!p) return;
        pid = *p;
        std::string got;
        if (readUntil(fd, "\n", Clock::now() + kXvfbStartLimit, &got))
            display = ":" + got.substr(0, got.find('\n'));
        close(fd);
    }
    ~Xvfb() {
        if (pid > 0) stop(pid);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
};

// One start of the game: seconds to its first frame, or nothing on a failure or time-out.
std::optional<double> timeFirstFrame(const std::string& game, const std::string& display) {
    fs::path dataDir = fs::temp_directory_path() / ("tepora-startup-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    int fd = -1;
    auto start = Clock::now();
    auto pid = spawnPiped({game, "--data-dir", dataDir.string()}, 2, &fd,
                          {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    std::optional<double> seconds;
    if (pid) {
        if (readUntil(fd, "first frame presented", start + kFirstFrameLimit))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        stop(*pid);
        close(fd);
    }
    fs::remove_all(dataDir);
    return seconds;
}

std::string g_game, g_display;

void BM_StartToFirstFrameXvfb(benchmark::State& state) {
    for (auto _ : state) {
        auto s = timeFirstFrame(g_game, g_display);
        if (!s) {
            state.SkipWithError("the game did not present a frame in time");
            return;
        }
        state.SetIterationTime(*s);
    }
}
BENCHMARK(BM_StartToFirstFrameXvfb)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string xvfb = xvfbPath();
    g_game = gamePath();
    if (xvfb.empty() || g_game.empty()) {
        std::printf("BM_StartToFirstFrameXvfb skipped: %s not found\n",
                    xvfb.empty() ? "Xvfb" : "the game (tepora)");
        return 0;
    }
    Xvfb server(xvfb);
    if (server.display.empty()) {
        std::printf("BM_StartToFirstFrameXvfb skipped: Xvfb did not start\n");
        return 0;
    }
    g_display = server.display;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
