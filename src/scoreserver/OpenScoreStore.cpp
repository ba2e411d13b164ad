/*
 * Chooses the store by isPostgresUri alone; any other location goes to ScoreDatabase, and the
 * chosen open's result, null included, is passed on as it is.
 */
#include "scoreserver/OpenScoreStore.h"

#include "scoreserver/PostgresScoreStore.h"
#include "scoreserver/ScoreDatabase.h"
#include "scoreserver/StoreLocation.h"

namespace scoreserver {

std::unique_ptr<ScoreStore> openScoreStore(const std::string& location, const StoreOptions& options,
                                           std::string& error) {
    if (isPostgresUri(location)) return PostgresScoreStore::open(location, options, error);
    return ScoreDatabase::open(location, options, error);
}

}  // namespace scoreserver
