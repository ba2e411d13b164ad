#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Device;
}

namespace platform::sdl {

// Opens an address with xdg-open, started directly (posix_spawnp, no shell);
// false when it could not be started.
bool openInBrowser(const std::string& url);
// Makes the device open addresses in the browser (after its own scheme rules).
void useBrowserForAddresses(engine::Device& device);
// The user's pictures folder: XDG_PICTURES_DIR, else ~/Pictures.
std::filesystem::path userPicturesDir();

}  // namespace platform::sdl
