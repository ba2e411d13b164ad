#include "foundation/Var.h"

#include "foundation/AppSettings.h"

namespace {

// Placeholder identifiers of this build; release builds pass their own with --set.
const AppSetting kIphoneAppId{"IPHONE_APP_ID", "1487203516"};
const AppSetting kOrvexAdsId{"OrvexAdsID", "3816402"};
const AppSetting kAdmobInterstitial{"ADMOB_INTERSTITIAL", "ca-app-pub-4917306258413570/6204918375"};
const AppSetting kAdmobRewarded{"ADMOB_REWARDED", "ca-app-pub-4917306258413570/8530274619"};

}  // namespace

std::string Var::IPHONE_APP_ID() { return kIphoneAppId.value(); }

std::string Var::OrvexAdsID() { return kOrvexAdsId.value(); }

std::array<std::string, 3> Var::admobAdUnits() { return {"", kAdmobInterstitial.value(), kAdmobRewarded.value()}; }

bool Var::IsEmpty(const std::string* id) { return id == nullptr || id->empty(); }

bool Var::IsEmpty(const std::optional<std::string>& id) { return !id || id->empty(); }
