#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/sdl/DesktopApp.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::sdl::DesktopOptions;
using platform::sdl::runDesktop;

namespace {

// Runs an action in a given frame and records the quit step.
struct Script : engine::Component {
    std::function<void(int)> onFrame;
    int frame = 0;
    bool quitStepRan = false;
    void update() override { onFrame(++frame); }
    void onApplicationQuit() override { quitStepRan = true; }
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A button in the upper half of the canvas whose click quits with code 7.
Script* buildScene(engine::Engine& e, std::function<void(int)> onFrame) {
    Script* script = nullptr;
    e.registerScene(0, "desk", [&](engine::Engine& eng, engine::Scene&) {
        auto* button = eng.createObject("button");
        button->localPosition = {0, 320, 0};
        button->size = {200, 100};
        button->addComponent<engine::Image>()->color = {0.2f, 0.6f, 0.9f, 1};
        button->addComponent<engine::Button>()->addListener([&eng] { eng.quit(7); });
        script = eng.createObject("script")->addComponent<Script>();
        script->onFrame = onFrame;
    });
    e.loadScene(0);
    return script;
}

DesktopOptions quickOptions() {
    DesktopOptions o;
    o.vsync = false;
    return o;
}

}  // namespace

// The test environment runs SDL's dummy video driver: a real window loop without a display.
TEST(DesktopApp, AClickThroughTheWindowQuitsWithTheGamesExitCodeAfterTheQuitSteps) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    engine::Engine e;
    // 450 x 720 window: the canvas point (0, 320) is at window pixel (225, 180).
    Script* script = buildScene(e, [](int frame) {
        if (frame == 3) pushMouse(SDL_MOUSEBUTTONDOWN, 225, 180);
        if (frame == 4) pushMouse(SDL_MOUSEBUTTONUP, 225, 180);
    });
    DesktopOptions o = quickOptions();
    o.screenshotFile = dir / "shot.png";
    o.screenshotAfterFrames = 2;
    int afterFirstFrame = 0;
    o.afterFirstFrame = [&] {
        ++afterFirstFrame;
        EXPECT_EQ(log.count(engine::LogLevel::Info, "first frame presented"), 1);
    };
    EXPECT_EQ(runDesktop(e, o), 7);
    EXPECT_TRUE(script->quitStepRan);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "first frame presented"), 1);
    EXPECT_EQ(afterFirstFrame, 1);
    engine::ImageData shot = engine::loadImageFile(dir / "shot.png");
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.width, 800);
    // The button's colour at its centre (canvas (0, 320) = pixel (400, 320)).
    const std::uint8_t* p = &shot.rgba[(320 * 800 + 400) * 4];
    EXPECT_EQ(p[0], 51);
    EXPECT_EQ(p[2], 230);
    EXPECT_EQ(e.audio(), nullptr);  // the sound output does not outlive the loop
}

TEST(DesktopApp, ClosingFromOutsideEndsWithZeroAfterTheQuitSteps) {
    engine::Engine e;
    Script* script = buildScene(e, [](int frame) {
        if (frame == 2) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    });
    EXPECT_EQ(runDesktop(e, quickOptions()), 0);
    EXPECT_TRUE(script->quitStepRan);
    EXPECT_EQ(script->frame, 2);
}

// A private X server for one test; its display name, empty when it did not start.
class XServer {
public:
    explicit XServer(const char* screen = "640x800x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number once it is ready, then a line feed in a second write: read
        // up to the line feed, or a closed pipe fails that second write and the server dies.
        char buf[32] = {};
        std::size_t n = 0;
        while (n < sizeof buf - 1 && (n == 0 || buf[n - 1] != '\n')) {
            ssize_t got = read(fds[0], buf + n, sizeof buf - 1 - n);
            if (got <= 0) break;
            n += static_cast<std::size_t>(got);
        }
        close(fds[0]);
        // Appended, not ":" + string: g++ 12 -O3 warns falsely (-Wrestrict) on the latter.
        if (n > 0) display_.assign(1, ':').append(buf, n - (buf[n - 1] == '\n' ? 1 : 0));
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The lines the game wrote to its standard error so far.
static std::vector<std::string> stderrLines(const std::filesystem::path& err) {
    std::vector<std::string> lines;
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

static bool hasLine(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// True once a window of the process is on display.
static bool hasWindow(const std::string& display, pid_t pid) {
    const std::string probe =
        "DISPLAY=" + display + " xdotool search --pid " + std::to_string(pid) + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Starts the real game on display with the data folder dir/data and the terminal in
// dir/stderr.txt, and waits (bounded, against a hang) for the line the window logs (--verbose)
// once its first frame is on screen, or without verbose for its window; the game's pid, or -1
// when it ended or hung before that. The sound goes through SDL's ALSA driver: the library
// that writes its own messages when no card answers.
static pid_t startWindowGame(const char* bin, const std::string& display, const testsupport::TempDir& dir,
                             bool verbose = true) {
    const std::filesystem::path err = dir / "stderr.txt";
    std::filesystem::create_directories(dir / "data");
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        unsetenv("SDL_VIDEODRIVER");  // the real X11 driver, not the tests' dummy
        // The X11 path loads GL drivers that SDL unloads again at exit; what they keep
        // cannot be traced to a module any more, so leak checks stay with the in-process tests.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        if (!std::freopen(err.c_str(), "w", stderr)) _exit(126);
        std::string data = (dir / "data").string();
        std::vector<char*> argv{const_cast<char*>(bin)};
        if (verbose) argv.push_back(const_cast<char*>("--verbose"));
        argv.insert(argv.end(), {const_cast<char*>("--data-dir"), data.data(), nullptr});
        execv(bin, argv.data());
        _exit(127);
    }
    for (int i = 0; i < 300; ++i) {
        usleep(100'000);
        if (verbose ? hasLine(stderrLines(err), "first frame presented") : hasWindow(display, pid)) return pid;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Stops a game started by startWindowGame as a desktop session would; its exit code, -1 when it
// did not end by itself.
static int stopWindowGame(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The real game and its X server, with a few tries: a private Xvfb can die at start-up on a
// busy machine ("Cannot write display number"). prepare sets up the data folder before each try.
struct WindowGame {
    std::unique_ptr<XServer> x;
    pid_t pid = -1;
    bool start(const char* bin, const char* screen, const testsupport::TempDir& dir,
               const std::function<void()>& prepare = [] {}, bool verbose = true) {
        for (int attempt = 0; attempt < 3 && pid < 0; ++attempt) {
            x = std::make_unique<XServer>(screen);
            if (x->display().empty()) continue;
            std::filesystem::remove_all(dir / "data");
            std::filesystem::create_directories(dir / "data");
            prepare();
            pid = startWindowGame(bin, x->display(), dir, verbose);
        }
        return pid >= 0;
    }
};

static bool windowTestsCanRun(std::string& why) {
    const char* bin = std::getenv("TEPORA_BIN");
    if (!bin || !std::filesystem::exists(bin)) why = "TEPORA_BIN is not built";
    else if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        why = "xvfb or xdotool is not installed";
    return why.empty();
}

// The real game in a real X server: it shows its first frame and stops cleanly on SIGTERM;
// a damaged store found at start-up is reported on standard error.
TEST(DesktopAppSmoke, RealWindowUnderXvfbStopsCleanlyOnSigterm) {
    std::string why;
    if (!windowTestsCanRun(why)) GTEST_SKIP() << why;
    testsupport::TempDir dir;
    WindowGame game;
    ASSERT_TRUE(game.start(std::getenv("TEPORA_BIN"), "640x800x24", dir,
                           [&] { std::ofstream(dir / "data" / "settings.db") << std::string(4096, 'Z'); }))
        << "the game showed no first frame in three tries";
    EXPECT_TRUE(hasLine(stderrLines(dir / "stderr.txt"), "[error] Settings store:"));
    EXPECT_EQ(stopWindowGame(game.pid), 0);
}

// On a 1024 x 600 screen the first window fits, portrait kept; a size the player gives it is
// there at the next start, and a kept size too large for the screen is shrunk to fit.
TEST(DesktopAppSmoke, TheWindowFitsAShortScreenAndKeepsThePlayersSize) {
    std::string why;
    if (!windowTestsCanRun(why)) GTEST_SKIP() << why;
    const char* bin = std::getenv("TEPORA_BIN");
    testsupport::TempDir dir;
    const std::filesystem::path kept = dir / "data" / "window-size";
    struct Start {
        const char* what;
        const char* keptBefore;  // nullptr: a first start
        const char* logged;
    };
    const Start starts[] = {
        {"first start", nullptr, "window: 350 x 560"},
        {"the player's size", "300 480\n", "window: 300 x 480"},
        {"a kept size larger than the screen", "800 1280\n", "window: 350 x 560"},
        {"a damaged file", "wide\n", "window: 350 x 560"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        WindowGame game;
        ASSERT_TRUE(game.start(bin, "1024x600x24", dir, [&] {
            if (s.keptBefore) std::ofstream(kept) << s.keptBefore;
        })) << "the game showed no first frame in three tries";
        EXPECT_TRUE(hasLine(stderrLines(dir / "stderr.txt"), s.logged));
        EXPECT_EQ(stopWindowGame(game.pid), 0);
    }
    // The player drags the window to another size: the next start opens at it.
    WindowGame game;
    ASSERT_TRUE(game.start(bin, "1024x600x24", dir));
    const std::string display = "DISPLAY=" + game.x->display() + " ";
    std::string window;
    if (FILE* p = popen((display + "xdotool search --sync --pid " + std::to_string(game.pid)).c_str(), "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, p)) window = std::string(line).substr(0, std::string(line).find('\n'));
        pclose(p);
    }
    ASSERT_FALSE(window.empty()) << "no window of the game's process";
    EXPECT_EQ(std::system((display + "xdotool windowsize --sync " + window + " 320 512").c_str()), 0);
    usleep(300'000);  // a few frames see the new size
    EXPECT_EQ(stopWindowGame(game.pid), 0);
    std::ifstream in(kept);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "320 512\n");
}

// The terminal of a player's window holds warnings and errors only: no info lines, no sound
// library chatter; --verbose shows both.
TEST(DesktopAppSmoke, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    std::string why;
    if (!windowTestsCanRun(why)) GTEST_SKIP() << why;
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "by default");
        testsupport::TempDir dir;
        WindowGame game;
        ASSERT_TRUE(game.start(std::getenv("TEPORA_BIN"), "640x800x24", dir, [] {}, verbose));
        // The sound device opens after the first frame: give it time to fail or answer.
        usleep(1'500'000);
        EXPECT_EQ(stopWindowGame(game.pid), 0);
        const auto lines = stderrLines(dir / "stderr.txt");
        EXPECT_EQ(hasLine(lines, "[info]"), verbose);
        if (!verbose) {
            EXPECT_FALSE(hasLine(lines, "ALSA lib"));
            for (const auto& l : lines) EXPECT_TRUE(l.starts_with("[warning]") || l.starts_with("[error]")) << l;
        }
    }
}
