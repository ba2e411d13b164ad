#include "app/SettingsValues.h"

#include "foundation/AppSettings.h"

namespace app::settings {

namespace {
const AppSetting kDeveloperId{"DEVELOPER_ID", "5700313618786177705"};
const AppSetting kStoreWebHost{"ANDROID_STORE_WEB_HOST", "store.example.com"};
}  // namespace

std::string developerId() { return kDeveloperId.value(); }
std::string storeWebHost() { return kStoreWebHost.value(); }

}  // namespace app::settings
