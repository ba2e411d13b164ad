#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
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
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x800x24", "-nolisten", "tcp",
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

// Starts the real game on display with a damaged store in its data folder, waits (bounded,
// against a hang) for the line the window logs once its first frame is on screen; the game's
// pid, or -1 when it ended or hung before that. storeReported: the damage reached stderr.
static pid_t startWindowGame(const char* bin, const std::string& display, const testsupport::TempDir& dir,
                             bool& storeReported) {
    std::filesystem::path err = dir / "stderr.txt";
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.db") << std::string(4096, 'Z');
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        unsetenv("SDL_VIDEODRIVER");  // the real X11 driver, not the tests' dummy
        // The X11 path loads GL drivers that SDL unloads again at exit; what they keep
        // cannot be traced to a module any more, so leak checks stay with the in-process tests.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        if (!std::freopen(err.c_str(), "w", stderr)) _exit(126);
        std::string data = (dir / "data").string();
        execl(bin, bin, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 300; ++i) {
        usleep(100'000);
        if (FILE* f = std::fopen(err.c_str(), "r")) {
            char line[1024];
            bool shown = false;
            while (std::fgets(line, sizeof line, f)) {
                if (std::string(line).find("first frame presented") != std::string::npos) shown = true;
                if (std::string(line).find("[error] Settings store:") != std::string::npos) storeReported = true;
            }
            std::fclose(f);
            if (shown) return pid;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// The real game in a real X server: it shows its first frame and stops cleanly on SIGTERM;
// a damaged store found at start-up is reported on standard error.
TEST(DesktopAppSmoke, RealWindowUnderXvfbStopsCleanlyOnSigterm) {
    const char* bin = std::getenv("TEPORA_BIN");
    if (!bin || !std::filesystem::exists(bin)) GTEST_SKIP() << "TEPORA_BIN is not built";
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb is not installed";
    // A private Xvfb can die at start-up on a busy machine ("Cannot write display number"):
    // give the pair of server and game a few tries before calling it a failure.
    pid_t pid = -1;
    bool storeReported = false;
    std::unique_ptr<XServer> x;
    std::unique_ptr<testsupport::TempDir> dir;
    for (int attempt = 0; attempt < 3 && pid < 0; ++attempt) {
        x = std::make_unique<XServer>();
        if (x->display().empty()) continue;
        dir = std::make_unique<testsupport::TempDir>();
        storeReported = false;
        pid = startWindowGame(bin, x->display(), *dir, storeReported);
    }
    ASSERT_GE(pid, 0) << "the game showed no first frame in three tries";
    EXPECT_TRUE(storeReported);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
