#include "scores/WebLeaderboardSettings.h"

#include "foundation/AppSettings.h"

namespace WebLeaderboardSettings {

namespace {
const AppSetting kWebUrl{"webURL", ""};
const AppSetting kPublicCode{"publicCode", "5f3c0a9e7b21d4c86e0f1a2b"};
const AppSetting kPrivateCode{"privateCode", "tPq3-Zr8_Lw2Vn6Ks0Hj4Xc9Bd1Fg7Mu5Ye2Ra8Qo3T", AppSetting::Secret};
}  // namespace

std::string webURL() { return kWebUrl.value(); }
std::string publicCode() { return kPublicCode.value(); }
std::string privateCode() { return kPrivateCode.value(); }

}  // namespace WebLeaderboardSettings
