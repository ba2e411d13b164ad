#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the platform services are told at start-up. The game fills these from its table of
// build-time settings, which holds every default; a value-initialised config is all off,
// empty and zero.
namespace platform::common {

// What the desktop and recording hosts need to know.
struct HostConfig {
    // Package ids that "isAppInstalled" answers true for.
    std::vector<std::string> installedPackages;
    // Web host of the store pages that market links map to.
    std::string storeWebHost;
    // Address "showMoreGames" opens.
    std::string moreGamesUrl;
    // Folder "shareImage" saves pictures in (desktop); empty = the user's pictures folder.
    std::filesystem::path picturesDir;
};

// How a simulated ad network behaves. A load list gives the outcome of each
// load in turn ("ok", "fail" = error, "empty" = neither ad nor error); its
// last entry repeats. Loads made while offline fail.
struct SimAdConfig {
    std::vector<std::string> interstitialLoads;
    std::vector<std::string> rewardedLoads;
    double loadSeconds = 0;        // unscaled time a load takes
    bool showFails = false;        // every show fails to open
    double closeAfterSeconds = 0;  // a shown ad closes by itself; 0 = only its close button
};

// How the simulated second video network behaves.
struct SimVideoConfig {
    bool supported = false;
    bool initSucceeds = false;
    std::vector<std::string> loads;  // "ok" or "fail", as SimAdConfig
    std::string showOutcome;         // "completed", "skipped" or "failed"
    double loadSeconds = 0;
    double closeAfterSeconds = 0;
};

// How the local game services behave.
struct GameServicesConfig {
    bool signedIn = false;
    bool reportsSucceed = false;
    double answerSeconds = 0;  // unscaled time until a report is answered
    // File keeping the reported scores; empty = in memory only.
    std::filesystem::path scoreFile;
};

// Every platform service's settings.
struct PlatformConfigs {
    // The simulated ad networks serve the game; off, the game has no ad network at all.
    bool simulatedAds = false;
    HostConfig host;
    SimAdConfig ads;
    SimVideoConfig video;
    GameServicesConfig games;
};

}  // namespace platform::common
