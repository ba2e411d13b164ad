#include "scoreserver/ScoreDatabase.h"

#include <sqlite3.h>

namespace scoreserver {

namespace {

// Another process on the same file (a second service, a backup) may hold it for a moment.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(board, name)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, name)";
constexpr const char* kAddSql =
    "INSERT INTO scores(board, name, score) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(board, name) DO UPDATE SET score = excluded.score WHERE excluded.score > scores.score";
constexpr const char* kTopSql =
    "SELECT name, score FROM scores WHERE board = ?1 ORDER BY score DESC, name LIMIT ?2";

std::string messageOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Clears a statement's bindings and state when a call ends, however it ends.
struct StatementUse {
    sqlite3_stmt* st;
    ~StatementUse() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

}  // namespace

// One caller's add, on its stack until written.
struct ScoreDatabase::PendingAdd {
    const std::string& board;
    const std::string& name;
    std::int32_t score;
    bool done = false;
    std::string error;
};

std::unique_ptr<ScoreDatabase> ScoreDatabase::open(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    sqlite3* db = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* top = nullptr;
    auto exec = [&db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    bool ok = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                              nullptr) == SQLITE_OK;
    if (ok) sqlite3_busy_timeout(db, kBusyTimeoutMs);
    ok = ok && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") && exec(kSchema) &&
         sqlite3_prepare_v3(db, kAddSql, -1, SQLITE_PREPARE_PERSISTENT, &add, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db, kTopSql, -1, SQLITE_PREPARE_PERSISTENT, &top, nullptr) == SQLITE_OK;
    if (!ok) {
        error = "cannot open score database " + name + ": " + messageOf(db);
        sqlite3_finalize(add);
        sqlite3_finalize(top);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<ScoreDatabase>(new ScoreDatabase(db, add, top));
}

ScoreDatabase::ScoreDatabase(sqlite3* db, sqlite3_stmt* add, sqlite3_stmt* top) : db_(db), add_(add), top_(top) {}

ScoreDatabase::~ScoreDatabase() {
    sqlite3_finalize(add_);
    sqlite3_finalize(top_);
    sqlite3_close(db_);
}

// The first caller to find no write under way writes everything queued, its own add
// included, and repeats until its own add is done; the others wait for their add's outcome.
bool ScoreDatabase::add(const std::string& board, const std::string& name, std::int32_t score, std::string& error) {
    PendingAdd mine{board, name, score, false, {}};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (writing_) {
            written_.wait(lock);
            continue;
        }
        writing_ = true;
        std::vector<PendingAdd*> batch;
        batch.swap(queue_);
        lock.unlock();
        std::string failure = commit(batch);
        lock.lock();
        for (PendingAdd* a : batch) {
            a->done = true;
            a->error = failure;
        }
        writing_ = false;
        written_.notify_all();
    }
    if (mine.error.empty()) return true;
    error = mine.error;
    return false;
}

std::string ScoreDatabase::commit(const std::vector<PendingAdd*>& adds) {
    std::lock_guard lock(dbMutex_);
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    bool ok = exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; ok && i < adds.size(); ++i) {
        StatementUse use{add_};
        bindText(add_, 1, adds[i]->board);
        bindText(add_, 2, adds[i]->name);
        sqlite3_bind_int(add_, 3, adds[i]->score);
        ok = sqlite3_step(add_) == SQLITE_DONE;
    }
    ok = ok && exec("COMMIT");
    if (ok) return "";
    std::string failure = "cannot store a score: " + messageOf(db_);
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return failure;
}

std::optional<std::vector<ScoreRow>> ScoreDatabase::top(const std::string& board, int count, std::string& error) {
    std::lock_guard lock(dbMutex_);
    StatementUse use{top_};
    bindText(top_, 1, board);
    sqlite3_bind_int(top_, 2, count);
    std::vector<ScoreRow> rows;
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top_, 0));
        std::string rowName = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(top_, 0))) : "";
        rows.push_back({std::move(rowName), sqlite3_column_int(top_, 1)});
    }
    if (rc == SQLITE_DONE) return rows;
    error = "cannot read scores: " + messageOf(db_);
    return std::nullopt;
}

bool ScoreDatabase::healthy() {
    std::lock_guard lock(dbMutex_);
    return sqlite3_exec(db_, "SELECT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace scoreserver
