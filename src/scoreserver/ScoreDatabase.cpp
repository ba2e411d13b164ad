#include "scoreserver/ScoreDatabase.h"

#include <sqlite3.h>

#include "scoreserver/SchemaVersion.h"

namespace scoreserver {

namespace {

// Another process on the same file (a second service, a backup) may hold it for a moment.
constexpr int kBusyTimeoutMs = 2000;

// board_sizes counts each board's names (kept by the trigger), so that the cap costs one lookup.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(board, name)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, name);"
    "CREATE TABLE IF NOT EXISTS board_sizes(board TEXT PRIMARY KEY, names INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TRIGGER IF NOT EXISTS scores_count_names AFTER INSERT ON scores BEGIN"
    " INSERT INTO board_sizes(board, names) VALUES(new.board, 1)"
    " ON CONFLICT(board) DO UPDATE SET names = names + 1; END;";
// Files written before the names were counted get their counts once.
constexpr const char* kCountNames =
    "INSERT INTO board_sizes(board, names) SELECT board, count(*) FROM scores WHERE true GROUP BY board"
    " ON CONFLICT(board) DO NOTHING";
// A new name is taken only while its board has room; a known name may always improve.
constexpr const char* kAddSql =
    "INSERT INTO scores(board, name, score) SELECT ?1, ?2, ?3"
    " WHERE coalesce((SELECT names FROM board_sizes WHERE board = ?1), 0) < ?4"
    " OR EXISTS(SELECT 1 FROM scores WHERE board = ?1 AND name = ?2)"
    " ON CONFLICT(board, name) DO UPDATE SET score = excluded.score WHERE excluded.score > scores.score";
constexpr const char* kExistsSql = "SELECT 1 FROM scores WHERE board = ?1 AND name = ?2";
constexpr const char* kTopSql =
    "SELECT name, score FROM scores WHERE board = ?1 ORDER BY score DESC, name LIMIT ?2";
// Each start writes once, so that a file, folder or disk that takes no writes is found at once.
constexpr const char* kWriteProbe = "UPDATE schema_version SET version = version";
constexpr int kDefaultReaders = 4;

std::string messageOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on how long text
// lives.
void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Clears a statement's bindings and state when a call ends, however it ends.
struct StatementUse {
    sqlite3_stmt* st;
    ~StatementUse() {
        // A statement that was stepped and not reset refuses new bindings and can keep its
        // transaction open.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
    return st;
}

// Opens name for reading and writing; null with the cause in error.
sqlite3* openConnection(const std::string& name, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK && !name.starts_with(":") && sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        rc = SQLITE_READONLY;
    } else if (rc != SQLITE_OK) {
        error = messageOf(db);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Creates or checks the tables in one transaction and proves the file takes writes; "" when fine.
std::string prepareSchema(sqlite3* db) {
    if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL") ||
        !exec(db, "BEGIN IMMEDIATE") ||
        !exec(db, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)"))
        return messageOf(db);
    sqlite3_int64 found = 0;
    if (sqlite3_stmt* st = prepare(db, "SELECT coalesce(max(version), 0) FROM schema_version")) {
        if (sqlite3_step(st) == SQLITE_ROW) found = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    std::string problem = schemaProblem(found);
    bool ok = problem.empty() && exec(db, kSchema);
    if (ok && found < kSchemaVersion) {
        ok = exec(db, kCountNames) && exec(db, "DELETE FROM schema_version") &&
             exec(db, ("INSERT INTO schema_version(version) VALUES(" + std::to_string(kSchemaVersion) + ")")
                          .c_str());
    }
    ok = ok && exec(db, kWriteProbe) && exec(db, "COMMIT");
    if (ok) return "";
    if (problem.empty()) problem = messageOf(db);
    exec(db, "ROLLBACK");
    return problem;
}

}  // namespace

// A connection that reads the top rows.
struct ScoreDatabase::Reader {
    sqlite3* db = nullptr;
    sqlite3_stmt* top = nullptr;

    ~Reader() {
        sqlite3_finalize(top);
        sqlite3_close(db);
    }
    bool prepareStatements() { return (top = prepare(db, kTopSql)) != nullptr; }
};

// The one connection that writes, with its own statements for adds.
struct ScoreDatabase::Writer {
    Reader connection;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* exists = nullptr;

    ~Writer() {
        sqlite3_finalize(add);
        sqlite3_finalize(exists);
    }
    bool prepareStatements() {
        return connection.prepareStatements() && (add = prepare(connection.db, kAddSql)) != nullptr &&
               (exists = prepare(connection.db, kExistsSql)) != nullptr;
    }
};

// One caller's add, on its stack until written.
struct ScoreDatabase::PendingAdd {
    const std::string& board;
    const std::string& name;
    std::int32_t score;
    bool done = false;
    AddResult result = AddResult::Failed;
    std::string error;
};

std::unique_ptr<ScoreDatabase> ScoreDatabase::open(const std::filesystem::path& file,
                                                   const StoreOptions& options, std::string& error) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    auto fail = [&](const std::string& cause) {
        error = "cannot open score database " + name + ": " + cause;
        return nullptr;
    };
    auto writer = std::make_unique<Writer>();
    std::string cause;
    writer->connection.db = openConnection(name, cause);
    if (!writer->connection.db) return fail(cause);
    if (std::string problem = prepareSchema(writer->connection.db); !problem.empty()) return fail(problem);
    if (!writer->prepareStatements()) return fail(messageOf(writer->connection.db));
    // Rows in memory are seen by their own connection only: it reads them too.
    std::vector<std::unique_ptr<Reader>> readers;
    int readerCount = file.empty() ? 0 : (options.poolSize > 0 ? options.poolSize : kDefaultReaders);
    for (int i = 0; i < readerCount; ++i) {
        auto reader = std::make_unique<Reader>();
        reader->db = openConnection(name, cause);
        if (!reader->db) return fail(cause);
        if (!reader->prepareStatements()) return fail(messageOf(reader->db));
        readers.push_back(std::move(reader));
    }
    return std::unique_ptr<ScoreDatabase>(
        new ScoreDatabase(std::move(writer), std::move(readers), options.maxNamesPerBoard));
}

ScoreDatabase::ScoreDatabase(std::unique_ptr<Writer> writer, std::vector<std::unique_ptr<Reader>> readers,
                             int maxNames)
    : writer_(std::move(writer)), readers_(std::move(readers)), maxNames_(maxNames) {}

ScoreDatabase::~ScoreDatabase() = default;

// The first caller to find no write under way writes everything queued, its own add
// included, and repeats until its own add is done; the others wait for their add's outcome.
AddResult ScoreDatabase::add(const std::string& board, const std::string& name, std::int32_t score,
                             std::string& error) {
    PendingAdd mine{board, name, score, false, AddResult::Failed, {}};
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
        commit(batch);
        lock.lock();
        for (PendingAdd* a : batch) a->done = true;
        writing_ = false;
        written_.notify_all();
    }
    if (mine.result != AddResult::Stored) error = mine.error;
    return mine.result;
}

void ScoreDatabase::commit(const std::vector<PendingAdd*>& adds) {
    std::lock_guard lock(writerMutex_);
    sqlite3* db = writer_->connection.db;
    bool ok = exec(db, "BEGIN IMMEDIATE");
    for (std::size_t i = 0; ok && i < adds.size(); ++i) {
        PendingAdd& a = *adds[i];
        StatementUse use{writer_->add};
        bindText(writer_->add, 1, a.board);
        bindText(writer_->add, 2, a.name);
        sqlite3_bind_int(writer_->add, 3, a.score);
        sqlite3_bind_int(writer_->add, 4, maxNames_);
        ok = sqlite3_step(writer_->add) == SQLITE_DONE;
        a.result = AddResult::Stored;
        if (ok && sqlite3_changes(db) == 0) {
            // Either not better than the stored score, or a new name refused by the cap.
            StatementUse check{writer_->exists};
            bindText(writer_->exists, 1, a.board);
            bindText(writer_->exists, 2, a.name);
            int rc = sqlite3_step(writer_->exists);
            ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
            if (rc == SQLITE_DONE) {
                a.result = AddResult::BoardFull;
                a.error = "the board holds its " + std::to_string(maxNames_) + " names";
            }
        }
    }
    ok = ok && exec(db, "COMMIT");
    if (ok) return;
    int code = sqlite3_errcode(db);
    std::string failure = "cannot store a score: " + messageOf(db);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    // A file held by another process for longer than the busy wait: worth a retry later.
    AddResult result =
        code == SQLITE_BUSY || code == SQLITE_LOCKED ? AddResult::Unavailable : AddResult::Failed;
    for (PendingAdd* a : adds) {
        a->result = result;
        a->error = failure;
    }
}

std::optional<std::vector<ScoreRow>> ScoreDatabase::top(const std::string& board, int count,
                                                        std::string& error) {
    if (readers_.size() == 0) {
        std::lock_guard lock(writerMutex_);
        return readTop(writer_->connection, board, count, error);
    }
    auto reader = readers_.borrow();
    return readTop(*reader, board, count, error);
}

std::optional<std::vector<ScoreRow>> ScoreDatabase::readTop(Reader& reader, const std::string& board,
                                                            int count, std::string& error) {
    StatementUse use{reader.top};
    bindText(reader.top, 1, board);
    sqlite3_bind_int(reader.top, 2, count);
    std::vector<ScoreRow> rows;
    int rc;
    while ((rc = sqlite3_step(reader.top)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(reader.top, 0));
        std::string rowName =
            text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(reader.top, 0))) : "";
        rows.push_back({std::move(rowName), sqlite3_column_int(reader.top, 1)});
    }
    if (rc == SQLITE_DONE) return rows;
    error = "cannot read scores: " + messageOf(reader.db);
    return std::nullopt;
}

bool ScoreDatabase::healthy() {
    if (readers_.size() == 0) {
        std::lock_guard lock(writerMutex_);
        return exec(writer_->connection.db, "SELECT 1");
    }
    auto reader = readers_.borrow();
    return exec(reader->db, "SELECT 1");
}

}  // namespace scoreserver
