#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scoreserver/ConnectionPool.h"
#include "scoreserver/ScoreStore.h"

namespace scoreserver {

// The boards in a PostgreSQL database, shared by any number of service instances: one row
// per board and name, the best score kept by a single upsert, so that two instances adding
// at once never lose the higher score. An add is Stored only once the server has committed
// it (with a synchronous standby: once the standby has it too). A connection that breaks is
// opened again (a multi-host URI with target_session_attrs=read-write finds the new primary)
// and the add, which is idempotent, is sent once more; failing that it is Unavailable.
class PostgresScoreStore final : public ScoreStore {
public:
    // Connects to uri with options.poolSize connections and creates or checks the tables.
    // Null, with the cause in error (password masked), when the server cannot be used.
    static std::unique_ptr<PostgresScoreStore> open(const std::string& uri, const StoreOptions& options,
                                                    std::string& error);

    ~PostgresScoreStore();
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    // Keeps score for (board, name) when it beats the stored one; committed before it returns Stored.
    AddResult add(const std::string& board, const std::string& name, std::int32_t score,
                  std::string& error) override;
    // The best count rows of board, highest score first, ties by name (byte order); nullopt on failure.
    std::optional<std::vector<ScoreRow>> top(const std::string& board, int count,
                                             std::string& error) override;
    // True while a read-write server answers.
    bool healthy() override;

    class Connection;

private:
    PostgresScoreStore(std::string uri, std::vector<std::unique_ptr<Connection>> connections, int maxNames);

    std::string uri_;
    ConnectionPool<Connection> pool_;
    int maxNames_;
};

}  // namespace scoreserver
