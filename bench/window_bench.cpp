// The desktop game's window under a private Xvfb, side by side with a bare
// SDL window (bench/probe/bare_window.cpp, both renderers) in the same run:
// start to the first presented frame (the "first frame presented" log line),
// CPU share of a core on the home screen over 10 s at 450 x 720, and the time
// from SIGTERM to the process having ended; then the game's CPU share while
// a pour is held (Space held down through xdotool's XTEST, skipped without
// xdotool). Skips (and succeeds) when Xvfb, the game or the probe is missing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A program from the usual folders, empty when not installed.
std::string systemPath(const char* name) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        fs::path p = fs::path(dir) / name;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// A program in the build folder above the benchmarks folder, or from the environment variable.
std::string builtPath(const char* name, const char* variable) {
    if (const char* bin = std::getenv(variable)) return bin;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path game = self.parent_path().parent_path() / name;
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

// CPU time (user + system) of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return 0;
    char buf[2048];
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields after the command name (which may hold spaces) start past the last ')'.
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0;
    unsigned long utime = 0, stime = 0;
    // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return 0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A program the benchmark starts: the game or the probe.
struct Subject {
    std::string name;
    std::vector<std::string> args;
    bool game = false;
};

// One run: start-up time, optionally CPU share over a window, and exit time after SIGTERM.
struct RunFigures {
    double startMs = -1, cpuPercent = -1, exitMs = -1;
};

RunFigures runOnce(const Subject& s, const std::string& display, double cpuWindowSeconds) {
    RunFigures out;
    fs::path dataDir = fs::temp_directory_path() / ("tepora-window-bench-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::vector<std::string> args = s.args;
    if (s.game) args.insert(args.end(), {"--verbose", "--data-dir", dataDir.string()});
    int fd = -1;
    auto start = Clock::now();
    auto pid = spawnPiped(args, 2, &fd, {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    if (!pid) return out;
    if (readUntil(fd, "first frame presented", start + kFirstFrameLimit))
        out.startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (out.startMs >= 0 && cpuWindowSeconds > 0) {
        // The logo scene hands over to the home screen within about two seconds.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double c0 = cpuSeconds(*pid);
        auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(cpuWindowSeconds));
        double c1 = cpuSeconds(*pid);
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        out.cpuPercent = 100.0 * (c1 - c0) / wall;
    }
    auto termAt = Clock::now();
    kill(*pid, SIGTERM);
    auto deadline = termAt + kExitLimit;
    while (Clock::now() < deadline) {
        if (waitpid(*pid, nullptr, WNOHANG) == *pid) {
            out.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - termAt).count();
            break;
        }
        usleep(500);
    }
    if (out.exitMs < 0) stop(*pid);
    close(fd);
    fs::remove_all(dataDir);
    return out;
}

// Runs xdotool on the display with the given arguments and waits for it;
// false when it failed. What it printed goes to *out.
bool xdotool(const std::string& tool, const std::string& display, std::vector<std::string> args,
             std::string* out = nullptr) {
    args.insert(args.begin(), tool);
    int fd = -1;
    auto pid = spawnPiped(args, 1, &fd, {"DISPLAY=" + display});
    if (!pid) return false;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        if (out) out->append(buf, static_cast<std::size_t>(n));
    close(fd);
    int status = 0;
    waitpid(*pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// The game's CPU share while the pour is held: a fresh game, Play, the
// three tutorial pages, then in each round a hot and a cold pour of about
// 1.5 s each (CPU counted from 0.3 s after the press to the release), and a
// click on the restart button of the game over card (where Play was, in the
// 450 x 720 window), in case the glass overflowed.
double midPourCpu(const std::string& game, const std::string& tool, const std::string& display, int rounds) {
    fs::path dataDir = fs::temp_directory_path() / ("tepora-window-bench-pour-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    int fd = -1;
    auto pid = spawnPiped({game, "--verbose", "--data-dir", dataDir.string()}, 2, &fd,
                          {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    if (!pid) return -1;
    double cpu = 0, wall = 0;
    if (readUntil(fd, "first frame presented", Clock::now() + kFirstFrameLimit)) {
        sleepSeconds(3);  // the logo scene hands over to the home screen
        std::string window;
        bool ok = xdotool(tool, display, {"search", "--sync", "--pid", std::to_string(*pid)}, &window);
        window = window.substr(0, window.find('\n'));
        ok = ok && xdotool(tool, display, {"mousemove", "--window", window, "225", "439", "click", "1"});
        for (int page = 0; ok && page < 3; ++page) {
            sleepSeconds(0.5);
            ok = xdotool(tool, display, {"click", "1"});
        }
        sleepSeconds(2);  // the level comes in
        for (int r = 0; ok && r < rounds; ++r) {
            for (int pour = 0; ok && pour < 2; ++pour) {
                ok = xdotool(tool, display, {"keydown", "space"});
                sleepSeconds(0.3);
                double c0 = cpuSeconds(*pid);
                auto t0 = Clock::now();
                sleepSeconds(1.2);
                cpu += cpuSeconds(*pid) - c0;
                wall += std::chrono::duration<double>(Clock::now() - t0).count();
                ok = ok && xdotool(tool, display, {"keyup", "space"});
                sleepSeconds(0.4);
            }
            sleepSeconds(2.5);  // the result, then the game over card
            // The pointer is still over where Play was: the restart button.
            ok = ok && xdotool(tool, display, {"click", "1"});
            sleepSeconds(2);
        }
        if (!ok) wall = 0;
    }
    stop(*pid);
    close(fd);
    fs::remove_all(dataDir);
    return wall > 0 ? 100.0 * cpu / wall : -1;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    std::string xvfb = systemPath("Xvfb");
    std::string game = builtPath("tepora", "TEPORA_BIN"), probe = builtPath("bare_sdl_window", "TEPORA_PROBE_BIN");
    if (xvfb.empty() || game.empty() || probe.empty()) {
        std::printf("window bench skipped: %s not found\n",
                    xvfb.empty() ? "Xvfb" : game.empty() ? "the game (tepora)" : "the probe (bare_sdl_window)");
        return 0;
    }
    Xvfb server(xvfb);
    if (server.display.empty()) {
        std::printf("window bench skipped: Xvfb did not start\n");
        return 0;
    }
    const Subject subjects[] = {{"game", {game}, true},
                                {"bare SDL, accelerated", {probe}, false},
                                {"bare SDL, software", {probe, "--software"}, false}};
    constexpr int kStarts = 7;
    constexpr double kCpuWindow = 10;
    std::printf("%-24s %12s %12s %14s %12s\n", "window 450x720 (Xvfb)", "start min ms", "start med ms",
                "home CPU % core", "exit med ms");
    for (const Subject& s : subjects) {
        std::vector<double> starts, exits;
        double cpu = -1;
        for (int i = 0; i < kStarts; ++i) {
            RunFigures f = runOnce(s, server.display, i == 0 ? kCpuWindow : 0);
            if (f.startMs >= 0) starts.push_back(f.startMs);
            if (f.exitMs >= 0) exits.push_back(f.exitMs);
            if (i == 0) cpu = f.cpuPercent;
        }
        double best = starts.empty() ? -1 : *std::min_element(starts.begin(), starts.end());
        std::printf("%-24s %12.1f %12.1f %14.1f %12.1f\n", s.name.c_str(), best, median(starts), cpu,
                    median(exits));
    }
    std::string tool = systemPath("xdotool");
    if (tool.empty()) {
        std::printf("mid-pour case skipped: xdotool not found\n");
        return 0;
    }
    double pour = midPourCpu(game, tool, server.display, 3);
    std::printf("%-24s %14.1f\n", "game mid-pour CPU %", pour);
    return 0;
}
