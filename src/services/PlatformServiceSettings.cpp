/*
 * Turns the named text settings into the typed configuration of the host, ads, video and game
 * services. The constants pair each setting name with its default text, and readPlatformConfigs
 * parses them through ServiceSettings, passing a fallback for flags and durations. Nothing is kept
 * between calls, so each call returns a newly filled structure.
 */
#include "services/PlatformServiceSettings.h"

#include "foundation/AppSettings.h"
#include "services/ServiceSettings.h"

namespace {

const AppSetting kInstalled{"INSTALLED_PACKAGES", ""};
const AppSetting kMoreGames{"MORE_GAMES_URL", "https://store.example.com/store/apps/developer?id=Tavrosoft"};
const AppSetting kInterLoads{"SIM_ADMOB_INTERSTITIAL_LOADS", "ok"};
const AppSetting kRewardLoads{"SIM_ADMOB_REWARDED_LOADS", "ok"};
const AppSetting kOrvexLoads{"SIM_ORVEX_LOADS", "ok"};
// The default is written twice, as text here and as the number 1.0 in readPlatformConfigs; the
// other durations and the flags follow the same pattern, so change both places together.
const AppSetting kLoadSeconds{"SIM_AD_LOAD_SECONDS", "1"};
const AppSetting kShowFails{"SIM_ADMOB_SHOW_FAILS", "0"};
const AppSetting kCloseSeconds{"SIM_AD_CLOSE_SECONDS", "5"};
const AppSetting kOrvexSupported{"SIM_ORVEX_SUPPORTED", "1"};
const AppSetting kOrvexInit{"SIM_ORVEX_INIT_OK", "1"};
const AppSetting kOrvexShow{"SIM_ORVEX_SHOW", "completed"};
const AppSetting kSignedIn{"SIM_GAMES_SIGNED_IN", "1"};
const AppSetting kReportsOk{"SIM_GAMES_REPORTS_OK", "1"};
const AppSetting kAnswerSeconds{"SIM_GAMES_ANSWER_SECONDS", "0.5"};

// A duration setting: not negative, and the fallback when it is not a number.
double seconds(const AppSetting& s, double fallback) {
    // With a fallback of 5, "-2" and "abc" both give 5, but "0" stays 0. Zero must pass, because
    // for the close time it means that only the close button ends the ad.
    const double v = ServiceSettings::number(s.name(), fallback);
    return v < 0 ? fallback : v;
}

}  // namespace

platform::sdl::PlatformConfigs readPlatformConfigs(const std::filesystem::path& scoreFile) {
    platform::sdl::PlatformConfigs c;
    c.host.installedPackages = ServiceSettings::list(kInstalled.name());
    c.host.storeWebHost = ServiceSettings::androidStoreWebHost();
    c.host.moreGamesUrl = kMoreGames.value();

    c.ads.interstitialLoads = ServiceSettings::list(kInterLoads.name());
    c.ads.rewardedLoads = ServiceSettings::list(kRewardLoads.name());
    c.ads.loadSeconds = seconds(kLoadSeconds, 1.0);
    c.ads.showFails = ServiceSettings::flag(kShowFails.name(), false);
    c.ads.closeAfterSeconds = seconds(kCloseSeconds, 5.0);

    c.video.supported = ServiceSettings::flag(kOrvexSupported.name(), true);
    c.video.initSucceeds = ServiceSettings::flag(kOrvexInit.name(), true);
    c.video.loads = ServiceSettings::list(kOrvexLoads.name());
    c.video.showOutcome = kOrvexShow.value();
    // The second network shares the primary's load and close times, so these copies must come
    // after c.ads is filled.
    c.video.loadSeconds = c.ads.loadSeconds;
    c.video.closeAfterSeconds = c.ads.closeAfterSeconds;

    c.games.signedIn = ServiceSettings::flag(kSignedIn.name(), true);
    c.games.reportsSucceed = ServiceSettings::flag(kReportsOk.name(), true);
    c.games.answerSeconds = seconds(kAnswerSeconds, 0.5);
    c.games.scoreFile = scoreFile;
    return c;
}
