#include "app/settings/BuildSettings.h"

#include <array>
#include <string>

namespace app {

namespace {

// The board's codes may come from the build (make web BOARD=PUBLIC:PRIVATE), so that a
// page that carries them reads and writes the board its own service was started with.
#ifndef TEPORA_PUBLIC_CODE
#define TEPORA_PUBLIC_CODE "5f3c0a9e7b21d4c86e0f1a2b"
#endif
#ifndef TEPORA_PRIVATE_CODE
#define TEPORA_PRIVATE_CODE "tPq3-Zr8_Lw2Vn6Ks0Hj4Xc9Bd1Fg7Mu5Ye2Ra8Qo3Tw"
#endif

using T = SettingType;
// Names the bare true in the secret column, so a secret row stands out among the false ones;
// registration passes the flag on to AppSettings.
constexpr bool kSecret = true;
// Shared by the three load settings, so their outcomes accept the same words; words() turns it
// into ok, fail and empty.
constexpr const char* kLoads = "ok,fail,empty";

const std::array kSettings{
    // Store and platform identifiers.
    BuildSetting{"DEVELOPER_ID", "5700313618786177705", T::Text, false, "",
                 "the maker's developer id in the Android store (19 digits)"},
    BuildSetting{"ANDROID_STORE_WEB_HOST", "store.example.com", T::Text, false, "",
                 "web host of the Android store's pages"},
    BuildSetting{"IOS_STORE_HOST", "apps.example.com", T::Text, false, "", "host of the iOS store"},
    BuildSetting{"IPHONE_APP_ID", "1487203516", T::Text, false, "", "the app's id in the iOS store (10 digits)"},
    BuildSetting{"GPGS_LEADERBOARD_HIGH_SCORE", "TPR4H8S2C6Q1L9B3K7", T::Text, false, "",
                 "platform leaderboard of the best score (18 letters and digits)"},
    BuildSetting{"OrvexAdsID", "3816402", T::Text, false, "", "game id at the second video ad network (7 digits)"},
    BuildSetting{"ADMOB_INTERSTITIAL", "ca-app-pub-4917306258413570/6204918375", T::Text, kSecret, "",
                 "primary ad network unit of the interstitial"},
    BuildSetting{"ADMOB_REWARDED", "ca-app-pub-4917306258413570/8530274619", T::Text, kSecret, "",
                 "primary ad network unit of the rewarded video"},
    // Web leaderboard and promotion.
    BuildSetting{"webURL", "", T::Text, false, "", "address of the web leaderboard service"},
    BuildSetting{"publicCode", TEPORA_PUBLIC_CODE, T::Text, false, "", "read code of the web leaderboard"},
    BuildSetting{"privateCode", TEPORA_PRIVATE_CODE, T::Text, kSecret, "", "write code of the web leaderboard"},
    // A host under the reserved .invalid name never resolves: a build without its own
    // promotion server falls back to the cached and then the built-in documents.
    BuildSetting{"URL_Prefix", "https://promo.tavrosoft.invalid/", T::Text, false, "",
                 "address the promotion documents and pictures are under"},
    // The desktop host.
    BuildSetting{"INSTALLED_PACKAGES", "", T::List, false, "", "package ids the host reports as installed"},
    BuildSetting{"MORE_GAMES_URL", "https://store.example.com/store/apps/developer?id=Tavrosoft", T::Text, false, "",
                 "address the desktop host opens for more games"},
    // Where ads and the built-in promotion come from. The window and the page have no real ad
    // network or catalogue, so by default they show no ads and no promotion; the headless game
    // (tests, bots) runs with the simulated networks and the demo catalogue (useDemoServices).
    BuildSetting{"AD_NETWORKS", "none", T::Text, false, "none,simulated",
                 "ad networks: none, or the simulated ones (the headless game's default)"},
    BuildSetting{"BUILT_IN_PROMOTION", "none", T::Text, false, "none,demo",
                 "the promotion list used without a server: none, or the demo games (the headless game's default)"},
    // The simulated ad networks and game services.
    BuildSetting{"SIM_ADMOB_INTERSTITIAL_LOADS", "ok", T::List, false, kLoads,
                 "outcome of each interstitial load in turn (the last repeats)"},
    BuildSetting{"SIM_ADMOB_REWARDED_LOADS", "ok", T::List, false, kLoads,
                 "outcome of each rewarded video load in turn (the last repeats)"},
    BuildSetting{"SIM_ORVEX_LOADS", "ok", T::List, false, kLoads,
                 "outcome of each second-network load in turn (the last repeats)"},
    BuildSetting{"SIM_AD_LOAD_SECONDS", "1", T::Seconds, false, "", "time an ad load takes"},
    BuildSetting{"SIM_ADMOB_SHOW_FAILS", "0", T::Flag, false, "", "every primary ad show fails"},
    BuildSetting{"SIM_AD_CLOSE_SECONDS", "5", T::Seconds, false, "",
                 "a shown ad closes by itself after this long; 0 = by its close button only"},
    BuildSetting{"SIM_ORVEX_SUPPORTED", "1", T::Flag, false, "", "the second ad network works on this device"},
    BuildSetting{"SIM_ORVEX_INIT_OK", "1", T::Flag, false, "", "the second ad network initialises"},
    BuildSetting{"SIM_ORVEX_SHOW", "completed", T::Text, false, "completed,skipped,failed",
                 "how a second-network video ends"},
    BuildSetting{"SIM_GAMES_SIGNED_IN", "1", T::Flag, false, "", "a player is signed in to the game services"},
    BuildSetting{"SIM_GAMES_REPORTS_OK", "1", T::Flag, false, "", "score reports succeed"},
    BuildSetting{"SIM_GAMES_ANSWER_SECONDS", "0.5", T::Seconds, false, "", "time until a score report is answered"},
};

// Cuts the text at each comma, without trimming spaces. An empty string gives an empty list, which
// stands for any value, and a trailing comma adds no empty word.
std::vector<std::string> words(const std::string& commaSeparated) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < commaSeparated.size()) {
        std::size_t comma = commaSeparated.find(',', from);
        // The last word has no comma after it, so the end of the text closes it. For ok,fail,empty
        // the cuts fall at 2, 7 and 13, and from then becomes 14, which ends the loop.
        if (comma == std::string::npos) comma = commaSeparated.size();
        out.push_back(commaSeparated.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

}  // namespace

std::span<const BuildSetting> buildSettings() { return kSettings; }

void useDemoServices() {
    AppSettings::set("AD_NETWORKS", "simulated");
    AppSettings::set("BUILT_IN_PROMOTION", "demo");
}

void registerBuildSettings() {
    for (const BuildSetting& s : kSettings)
        AppSettings::define(s.name, s.defaultValue, SettingInfo{s.type, s.secret, words(s.allowed), s.help});
}

}  // namespace app
