#include "foundation/SettingsTable.h"

#include "foundation/AppSettings.h"

// Placeholders unless the build passes the board's own (make web BOARD=PUBLIC:PRIVATE).
#ifndef TEPORA_PUBLIC_CODE
#define TEPORA_PUBLIC_CODE "5f3c0a9e7b21d4c86e0f1a2b"
#endif
#ifndef TEPORA_PRIVATE_CODE
#define TEPORA_PRIVATE_CODE "tPq3-Zr8_Lw2Vn6Ks0Hj4Xc9Bd1Fg7Mu5Ye2Ra8Qo3Tw"
#endif

namespace settings {

const char kBuiltInPublicCode[] = TEPORA_PUBLIC_CODE;
const char kBuiltInPrivateCode[] = TEPORA_PRIVATE_CODE;

void registerTable() {
    for (const SettingRow& row : kTable) AppSettings::define(row);
}

}  // namespace settings
