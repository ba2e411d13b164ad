#include "app/SettingsValues.h"

#include "foundation/AppSettings.h"

namespace app::settings {

namespace {
const AppSetting kDeveloperId{"DEVELOPER_ID", "5700313618786177705"};
const AppSetting kStoreWebHost{"ANDROID_STORE_WEB_HOST", "store.example.com"};
// The leaderboard's address and codes, in every build (the leaderboard's own code defines
// them too, with the same defaults). An empty webURL is the desktop's built-in board; the
// browser page sets it to its own address + "/lb/".
const AppSetting kWebUrl{"webURL", ""};
const AppSetting kPublicCode{"publicCode", "5f3c0a9e7b21d4c86e0f1a2b"};
const AppSetting kPrivateCode{"privateCode", "tPq3-Zr8_Lw2Vn6Ks0Hj4Xc9Bd1Fg7Mu5Ye2Ra8Qo3T"};
}  // namespace

std::string developerId() { return kDeveloperId.value(); }
std::string storeWebHost() { return kStoreWebHost.value(); }

}  // namespace app::settings
