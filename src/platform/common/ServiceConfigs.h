#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::common {

// What the desktop and recording hosts need to know.
struct HostConfig {
    // Package ids that "isAppInstalled" answers true for.
    std::vector<std::string> installedPackages;
    // Web host of the store pages that market links map to.
    std::string storeWebHost = "store.example.com";
    // Address "showMoreGames" opens.
    std::string moreGamesUrl = "https://store.example.com/store/apps/developer?id=Tavrosoft";
    // Folder "shareImage" saves pictures in (desktop); empty = the user's pictures folder.
    std::filesystem::path picturesDir;
};

// How a simulated ad network behaves. A load list gives the outcome of each
// load in turn ("ok", "fail" = error, "empty" = neither ad nor error); its
// last entry repeats. Loads made while offline fail.
struct SimAdConfig {
    std::vector<std::string> interstitialLoads{"ok"};
    std::vector<std::string> rewardedLoads{"ok"};
    double loadSeconds = 1.0;  // unscaled time a load takes
    bool showFails = false;    // every show fails to open
    double closeAfterSeconds = 5.0;  // a shown ad closes by itself; 0 = only its close button
};

// How the simulated second video network behaves.
struct SimVideoConfig {
    bool supported = true;
    bool initSucceeds = true;
    std::vector<std::string> loads{"ok"};  // "ok" or "fail", as SimAdConfig
    std::string showOutcome = "completed";  // "completed", "skipped" or "failed"
    double loadSeconds = 1.0;
    double closeAfterSeconds = 5.0;
};

// How the local game services behave.
struct GameServicesConfig {
    bool signedIn = true;
    bool reportsSucceed = true;
    double answerSeconds = 0.5;  // unscaled time until a report is answered
    // File keeping the reported scores; empty = in memory only.
    std::filesystem::path scoreFile;
};

// Every platform service's settings.
struct PlatformConfigs {
    // The simulated ad networks serve the game; off, the game has no ad network at all.
    bool simulatedAds = true;
    HostConfig host;
    SimAdConfig ads;
    SimVideoConfig video;
    GameServicesConfig games;
};

}  // namespace platform::common
