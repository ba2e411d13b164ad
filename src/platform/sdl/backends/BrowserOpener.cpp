#include "platform/sdl/backends/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/base/Device.h"
#include "engine/base/Log.h"

extern char** environ;

namespace platform::sdl {

bool openInBrowser(const std::string& url) {
    // The address is one argument of xdg-open; nothing interprets it on the way.
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::error("Cannot start xdg-open to open " + url);
        return false;
    }
    // xdg-open hands the address to the browser and ends; reap it so that no zombie stays.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void useBrowserForAddresses(engine::Device& device) {
    device.onOpenUrl = [](const std::string& url) { openInBrowser(url); };
}

std::filesystem::path userPicturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures";
    return std::filesystem::temp_directory_path();
}

}  // namespace platform::sdl
