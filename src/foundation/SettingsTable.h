#pragma once

#include <array>

#include "foundation/SettingKey.h"

// The game's build-time settings: the one table of their names, types, defaults and
// secret flags, and a typed key for each. Placeholder values of the stated forms; release
// builds pass their own with --set NAME=VALUE, and --help lists the table.
//
// Code reads a setting through its key, so that a misspelled name does not compile:
//     const double seconds = AppSettings::get(settings::SIM_AD_LOAD_SECONDS);
// A new setting is a row of kTable and a key line below it; nothing else holds its default.
namespace settings {

// The board's read and write codes: placeholders, or the codes the build was given
// (make web BOARD=PUBLIC:PRIVATE), so that a page that carries them reads and writes the
// board its own service was started with.
extern const char kBuiltInPublicCode[];
extern const char kBuiltInPrivateCode[];

inline constexpr bool kSecret = true;
// The outcomes a simulated ad load can have.
inline constexpr const char* kLoads = "ok,fail,empty";

// Every build-time setting of the game, the one place that gives their defaults.
inline constexpr std::array kTable{
    // Store and platform identifiers.
    SettingRow{"DEVELOPER_ID", "5700313618786177705", SettingType::Text, false, "",
               "the maker's developer id in the Android store (19 digits)"},
    SettingRow{"ANDROID_STORE_WEB_HOST", "store.example.com", SettingType::Text, false, "",
               "web host of the Android store's pages"},
    SettingRow{"IOS_STORE_HOST", "apps.example.com", SettingType::Text, false, "", "host of the iOS store"},
    SettingRow{"IPHONE_APP_ID", "1487203516", SettingType::Text, false, "",
               "the app's id in the iOS store (10 digits)"},
    SettingRow{"GPGS_LEADERBOARD_HIGH_SCORE", "TPR4H8S2C6Q1L9B3K7", SettingType::Text, false, "",
               "platform leaderboard of the best score (18 letters and digits)"},
    SettingRow{"OrvexAdsID", "3816402", SettingType::Text, false, "",
               "game id at the second video ad network (7 digits)"},
    SettingRow{"ADMOB_INTERSTITIAL", "ca-app-pub-4917306258413570/6204918375", SettingType::Text, kSecret, "",
               "primary ad network unit of the interstitial"},
    SettingRow{"ADMOB_REWARDED", "ca-app-pub-4917306258413570/8530274619", SettingType::Text, kSecret, "",
               "primary ad network unit of the rewarded video"},
    // Web leaderboard and promotion.
    SettingRow{"webURL", "", SettingType::Text, false, "", "address of the web leaderboard service"},
    SettingRow{"publicCode", kBuiltInPublicCode, SettingType::Text, false, "",
               "read code of the web leaderboard"},
    SettingRow{"privateCode", kBuiltInPrivateCode, SettingType::Text, kSecret, "",
               "write code of the web leaderboard"},
    // A host under the reserved .invalid name never resolves: a build without its own
    // promotion server falls back to the cached and then the built-in documents.
    SettingRow{"URL_Prefix", "https://promo.tavrosoft.invalid/", SettingType::Text, false, "",
               "address the promotion documents and pictures are under"},
    // The desktop host.
    SettingRow{"INSTALLED_PACKAGES", "", SettingType::List, false, "",
               "package ids the host reports as installed"},
    SettingRow{"MORE_GAMES_URL", "https://store.example.com/store/apps/developer?id=Tavrosoft",
               SettingType::Text, false, "", "address the desktop host opens for more games"},
    // Where ads and the built-in promotion come from. The window and the page have no real ad
    // network or catalogue, so by default they show no ads and no promotion; the headless game
    // (tests, bots) runs with the simulated networks and the demo catalogue (app::useDemoServices).
    SettingRow{"AD_NETWORKS", "none", SettingType::Text, false, "none,simulated",
               "ad networks: none, or the simulated ones (the headless game's default)"},
    SettingRow{
        "BUILT_IN_PROMOTION", "none", SettingType::Text, false, "none,demo",
        "the promotion list used without a server: none, or the demo games (the headless game's default)"},
    // The simulated ad networks and game services.
    SettingRow{"SIM_ADMOB_INTERSTITIAL_LOADS", "ok", SettingType::List, false, kLoads,
               "outcome of each interstitial load in turn (the last repeats)"},
    SettingRow{"SIM_ADMOB_REWARDED_LOADS", "ok", SettingType::List, false, kLoads,
               "outcome of each rewarded video load in turn (the last repeats)"},
    SettingRow{"SIM_ORVEX_LOADS", "ok", SettingType::List, false, kLoads,
               "outcome of each second-network load in turn (the last repeats)"},
    SettingRow{"SIM_AD_LOAD_SECONDS", "1", SettingType::Seconds, false, "", "time an ad load takes"},
    SettingRow{"SIM_ADMOB_SHOW_FAILS", "0", SettingType::Flag, false, "", "every primary ad show fails"},
    SettingRow{"SIM_AD_CLOSE_SECONDS", "5", SettingType::Seconds, false, "",
               "a shown ad closes by itself after this long; 0 = by its close button only"},
    SettingRow{"SIM_ORVEX_SUPPORTED", "1", SettingType::Flag, false, "",
               "the second ad network works on this device"},
    SettingRow{"SIM_ORVEX_INIT_OK", "1", SettingType::Flag, false, "", "the second ad network initialises"},
    SettingRow{"SIM_ORVEX_SHOW", "completed", SettingType::Text, false, "completed,skipped,failed",
               "how a second-network video ends"},
    SettingRow{"SIM_GAMES_SIGNED_IN", "1", SettingType::Flag, false, "",
               "a player is signed in to the game services"},
    SettingRow{"SIM_GAMES_REPORTS_OK", "1", SettingType::Flag, false, "", "score reports succeed"},
    SettingRow{"SIM_GAMES_ANSWER_SECONDS", "0.5", SettingType::Seconds, false, "",
               "time until a score report is answered"},
};

static_assert(namesAreUnique(kTable), "two settings of the table have the same name");

// The key of the table's setting named Name, read as its type; a name that is not in the
// table exactly once does not compile.
template <SettingName Name>
requires(rowsNamed(kTable, Name.view()) == 1) consteval auto key() {
    constexpr const SettingRow& row = kTable[rowIndex(kTable, Name.view())];
    return SettingKey<typename SettingValueOf<row.type>::type>(row);
}

inline constexpr auto DEVELOPER_ID = key<"DEVELOPER_ID">();
inline constexpr auto ANDROID_STORE_WEB_HOST = key<"ANDROID_STORE_WEB_HOST">();
inline constexpr auto IOS_STORE_HOST = key<"IOS_STORE_HOST">();
inline constexpr auto IPHONE_APP_ID = key<"IPHONE_APP_ID">();
inline constexpr auto GPGS_LEADERBOARD_HIGH_SCORE = key<"GPGS_LEADERBOARD_HIGH_SCORE">();
inline constexpr auto OrvexAdsID = key<"OrvexAdsID">();
inline constexpr auto ADMOB_INTERSTITIAL = key<"ADMOB_INTERSTITIAL">();
inline constexpr auto ADMOB_REWARDED = key<"ADMOB_REWARDED">();
inline constexpr auto webURL = key<"webURL">();
inline constexpr auto publicCode = key<"publicCode">();
inline constexpr auto privateCode = key<"privateCode">();
inline constexpr auto URL_Prefix = key<"URL_Prefix">();
inline constexpr auto INSTALLED_PACKAGES = key<"INSTALLED_PACKAGES">();
inline constexpr auto MORE_GAMES_URL = key<"MORE_GAMES_URL">();
inline constexpr auto AD_NETWORKS = key<"AD_NETWORKS">();
inline constexpr auto BUILT_IN_PROMOTION = key<"BUILT_IN_PROMOTION">();
inline constexpr auto SIM_ADMOB_INTERSTITIAL_LOADS = key<"SIM_ADMOB_INTERSTITIAL_LOADS">();
inline constexpr auto SIM_ADMOB_REWARDED_LOADS = key<"SIM_ADMOB_REWARDED_LOADS">();
inline constexpr auto SIM_ORVEX_LOADS = key<"SIM_ORVEX_LOADS">();
inline constexpr auto SIM_AD_LOAD_SECONDS = key<"SIM_AD_LOAD_SECONDS">();
inline constexpr auto SIM_ADMOB_SHOW_FAILS = key<"SIM_ADMOB_SHOW_FAILS">();
inline constexpr auto SIM_AD_CLOSE_SECONDS = key<"SIM_AD_CLOSE_SECONDS">();
inline constexpr auto SIM_ORVEX_SUPPORTED = key<"SIM_ORVEX_SUPPORTED">();
inline constexpr auto SIM_ORVEX_INIT_OK = key<"SIM_ORVEX_INIT_OK">();
inline constexpr auto SIM_ORVEX_SHOW = key<"SIM_ORVEX_SHOW">();
inline constexpr auto SIM_GAMES_SIGNED_IN = key<"SIM_GAMES_SIGNED_IN">();
inline constexpr auto SIM_GAMES_REPORTS_OK = key<"SIM_GAMES_REPORTS_OK">();
inline constexpr auto SIM_GAMES_ANSWER_SECONDS = key<"SIM_GAMES_ANSWER_SECONDS">();

// Defines every setting of the table with AppSettings (defaults, types, secrets masked in
// the log). Called at start-up and by every test program; repeated calls do nothing new.
void registerTable();

}  // namespace settings
