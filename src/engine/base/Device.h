#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {

// Device and app services that the platform backs. The hooks are set by the
// front end (desktop window or headless driver); unset hooks do nothing.
class Device {
public:
    // Size of the screen in pixels (the design canvas when headless).
    Vec2 screenSize{800, 1280};
    // Frame rate the platform should aim for.
    int targetFrameRate = 60;
    // Persistent writable data folder and installed assets folder.
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    // False where the app has nothing to quit to (a browser page: the browser's own back
    // leaves); the back key on the home screen then does nothing.
    bool canQuit = true;

    // Whether the network can be reached.
    bool networkReachable() const { return reachable_; }
    void setNetworkReachable(bool on) { reachable_ = on; }

    // Vibrates once with the default pattern.
    void vibrate();
    int vibrationCount() const { return vibrations_; }
    // Opens an address in the user's browser. Only http, https and market
    // addresses are opened; false (and an error log line) for any other.
    bool openUrl(const std::string& url);

    std::function<void()> onVibrate;
    std::function<void(const std::string&)> onOpenUrl;

private:
    bool reachable_ = true;
    int vibrations_ = 0;
};

// True for http://, https:// and market:// addresses.
bool isOpenableUrl(const std::string& url);

}  // namespace engine
