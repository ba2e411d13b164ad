#include "foundation/SettingsTable.h"

#include <string>
#include <vector>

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

namespace {

std::vector<std::string> words(const std::string& commaSeparated) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < commaSeparated.size()) {
        std::size_t comma = commaSeparated.find(',', from);
        if (comma == std::string::npos) comma = commaSeparated.size();
        out.push_back(commaSeparated.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

}  // namespace

void registerTable() {
    for (const SettingRow& s : kTable)
        AppSettings::define(s.name, s.defaultValue, SettingInfo{s.type, s.secret, words(s.allowed), s.help});
}

}  // namespace settings
