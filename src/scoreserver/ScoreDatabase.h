#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "scoreserver/ConnectionPool.h"
#include "scoreserver/ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace scoreserver {

// The SQLite file of the service: one row per board and name, holding that name's best
// score. WAL with synchronous=FULL, so a score is on disk once add() returns Stored.
// Safe to call from several threads: adds that arrive while one is being written go
// to disk together in the next commit, so a burst of players costs few disk syncs; reads
// run on a pool of their own connections and never wait for a commit.
class ScoreDatabase final : public ScoreStore {
public:
    // Opens or creates file (an empty path keeps the rows in memory). Null, with the
    // cause in error, when the file cannot be read and written or has a newer schema.
    static std::unique_ptr<ScoreDatabase> open(const std::filesystem::path& file, const StoreOptions& options,
                                               std::string& error);

    ~ScoreDatabase();
    ScoreDatabase(const ScoreDatabase&) = delete;
    ScoreDatabase& operator=(const ScoreDatabase&) = delete;

    // Keeps score for (board, name) when it beats the stored one; committed before it
    // returns Stored.
    AddResult add(const std::string& board, const std::string& name, std::int32_t score,
                  std::string& error) override;
    // The best count rows of board, highest score first, ties by name; nullopt (cause in error) on failure.
    std::optional<std::vector<ScoreRow>> top(const std::string& board, int count,
                                             std::string& error) override;
    // True while the file answers a trivial query.
    bool healthy() override;

private:
    struct PendingAdd;
    struct Reader;
    struct Writer;

    ScoreDatabase(std::unique_ptr<Writer> writer, std::vector<std::unique_ptr<Reader>> readers, int maxNames);
    // Writes adds in one transaction, setting each one's result.
    void commit(const std::vector<PendingAdd*>& adds);
    // Reads on reader, or on the writer's connection when the rows live in memory.
    std::optional<std::vector<ScoreRow>> readTop(Reader& reader, const std::string& board, int count,
                                                 std::string& error);

    std::mutex queueMutex_;  // guards queue_, writing_ and each queued add's outcome
    std::condition_variable written_;
    std::vector<PendingAdd*> queue_;
    bool writing_ = false;
    std::mutex writerMutex_;  // guards the writing connection and its statements
    std::unique_ptr<Writer> writer_;
    ConnectionPool<Reader> readers_;
    int maxNames_;
};

}  // namespace scoreserver
