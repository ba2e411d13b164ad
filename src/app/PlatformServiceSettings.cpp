/*
 * Gathers the settings of the platform services into one PlatformConfigs value, reading each from
 * AppSettings by its key in the settings table. Only the score file's path comes from the caller,
 * and nothing is checked or kept here.
 */
#include "app/PlatformServiceSettings.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

platform::common::PlatformConfigs readPlatformConfigs(const std::filesystem::path& scoreFile) {
    platform::common::PlatformConfigs c;
    // An exact, case-sensitive match: any other text, the empty one included, leaves simulatedAds
    // false.
    c.simulatedAds = AppSettings::get(settings::AD_NETWORKS) == "simulated";
    c.host.installedPackages = AppSettings::get(settings::INSTALLED_PACKAGES);
    c.host.storeWebHost = AppSettings::get(settings::ANDROID_STORE_WEB_HOST);
    c.host.moreGamesUrl = AppSettings::get(settings::MORE_GAMES_URL);

    c.ads.interstitialLoads = AppSettings::get(settings::SIM_ADMOB_INTERSTITIAL_LOADS);
    c.ads.rewardedLoads = AppSettings::get(settings::SIM_ADMOB_REWARDED_LOADS);
    c.ads.loadSeconds = AppSettings::get(settings::SIM_AD_LOAD_SECONDS);
    c.ads.showFails = AppSettings::get(settings::SIM_ADMOB_SHOW_FAILS);
    c.ads.closeAfterSeconds = AppSettings::get(settings::SIM_AD_CLOSE_SECONDS);

    c.video.supported = AppSettings::get(settings::SIM_ORVEX_SUPPORTED);
    c.video.initSucceeds = AppSettings::get(settings::SIM_ORVEX_INIT_OK);
    c.video.loads = AppSettings::get(settings::SIM_ORVEX_LOADS);
    c.video.showOutcome = AppSettings::get(settings::SIM_ORVEX_SHOW);
    // The video ads have no timing settings of their own and share those of c.ads, so these two
    // copies must stay below the lines that fill c.ads.
    c.video.loadSeconds = c.ads.loadSeconds;
    c.video.closeAfterSeconds = c.ads.closeAfterSeconds;

    c.games.signedIn = AppSettings::get(settings::SIM_GAMES_SIGNED_IN);
    c.games.reportsSucceed = AppSettings::get(settings::SIM_GAMES_REPORTS_OK);
    c.games.answerSeconds = AppSettings::get(settings::SIM_GAMES_ANSWER_SECONDS);
    c.games.scoreFile = scoreFile;
    return c;
}
