#pragma once

#include <memory>
#include <string>

#include "scoreserver/ScoreStore.h"

namespace scoreserver {

// Opens the store that location names: a "postgresql://" or "postgres://" URI opens the
// PostgreSQL store, anything else is an SQLite file (empty: rows in memory). Null, with the
// cause in error (never the password), when it cannot be used.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& location, const StoreOptions& options,
                                           std::string& error);

}  // namespace scoreserver
