#pragma once

#include <string>

namespace scoreserver {

// The layout of the score tables that this program writes; kept in the table schema_version
// of each store, so that an older program never writes to tables a newer one made.
constexpr int kSchemaVersion = 1;

// Why a store whose schema_version is found cannot be used; "" when this program knows it.
inline std::string schemaProblem(long long found) {
    if (found <= kSchemaVersion) return "";
    return "the score tables have schema version " + std::to_string(found) +
           " but this tepora-scores knows only " + std::to_string(kSchemaVersion) +
           " and older: run a newer tepora-scores on it";
}

}  // namespace scoreserver
