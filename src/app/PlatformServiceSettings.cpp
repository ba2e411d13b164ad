#include "app/PlatformServiceSettings.h"

#include "foundation/AppSettings.h"
#include "services/ServiceSettings.h"

namespace {

// A duration setting: not negative, and the fallback when it is not a number.
double seconds(const std::string& name, double fallback) {
    const double v = ServiceSettings::number(name, fallback);
    return v < 0 ? fallback : v;
}

}  // namespace

platform::common::PlatformConfigs readPlatformConfigs(const std::filesystem::path& scoreFile) {
    platform::common::PlatformConfigs c;
    c.simulatedAds = AppSettings::get("AD_NETWORKS") == "simulated";
    c.host.installedPackages = ServiceSettings::list("INSTALLED_PACKAGES");
    c.host.storeWebHost = ServiceSettings::androidStoreWebHost();
    c.host.moreGamesUrl = AppSettings::get("MORE_GAMES_URL");

    c.ads.interstitialLoads = ServiceSettings::list("SIM_ADMOB_INTERSTITIAL_LOADS");
    c.ads.rewardedLoads = ServiceSettings::list("SIM_ADMOB_REWARDED_LOADS");
    c.ads.loadSeconds = seconds("SIM_AD_LOAD_SECONDS", 1.0);
    c.ads.showFails = ServiceSettings::flag("SIM_ADMOB_SHOW_FAILS", false);
    c.ads.closeAfterSeconds = seconds("SIM_AD_CLOSE_SECONDS", 5.0);

    c.video.supported = ServiceSettings::flag("SIM_ORVEX_SUPPORTED", true);
    c.video.initSucceeds = ServiceSettings::flag("SIM_ORVEX_INIT_OK", true);
    c.video.loads = ServiceSettings::list("SIM_ORVEX_LOADS");
    c.video.showOutcome = AppSettings::get("SIM_ORVEX_SHOW");
    c.video.loadSeconds = c.ads.loadSeconds;
    c.video.closeAfterSeconds = c.ads.closeAfterSeconds;

    c.games.signedIn = ServiceSettings::flag("SIM_GAMES_SIGNED_IN", true);
    c.games.reportsSucceed = ServiceSettings::flag("SIM_GAMES_REPORTS_OK", true);
    c.games.answerSeconds = seconds("SIM_GAMES_ANSWER_SECONDS", 0.5);
    c.games.scoreFile = scoreFile;
    return c;
}
