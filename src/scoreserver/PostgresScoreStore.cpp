#include "scoreserver/PostgresScoreStore.h"

#include <arpa/inet.h>
#include <libpq-fe.h>

#include <array>
#include <cstring>

#include "scoreserver/SchemaVersion.h"
#include "scoreserver/StoreLocation.h"

namespace scoreserver {

namespace {

// Types of the statements' parameters (pg_type oids).
constexpr Oid kText = 25;
constexpr Oid kBytea = 17;
constexpr Oid kInt4 = 23;
constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;
// A host that drops packets must not hold a request for ever; the URI may set its own.
constexpr const char* kConnectTimeout = "connect_timeout=5";
// Held while one instance creates or checks the tables, so that two starting at once take turns.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7305041822)";

// Names are bytes (a player may send any), so they are bytea: no encoding to reject them,
// and ties sort by bytes, as in the SQLite store. Each board's names are counted in 32 rows
// picked at random: a new name locks one of them until its commit, so new names added at
// once by many connections do not queue behind a single counter row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    " board text NOT NULL, name bytea NOT NULL, score integer NOT NULL, PRIMARY KEY (board, name));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, name);"
    "CREATE TABLE IF NOT EXISTS board_sizes("
    " board text NOT NULL, shard integer NOT NULL, names integer NOT NULL, PRIMARY KEY (board, shard));"
    "CREATE OR REPLACE FUNCTION scores_count_names() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    " INSERT INTO board_sizes(board, shard, names) VALUES (NEW.board, floor(random() * 32), 1)"
    " ON CONFLICT (board, shard) DO UPDATE SET names = board_sizes.names + 1; RETURN NULL; END $$;"
    "CREATE OR REPLACE TRIGGER scores_count_names AFTER INSERT ON scores"
    " FOR EACH ROW EXECUTE FUNCTION scores_count_names();";
// A new name is taken only while its board has room; a known name may always improve.
constexpr const char* kAddSql =
    "INSERT INTO scores(board, name, score) SELECT $1, $2, $3"
    " WHERE coalesce((SELECT sum(names) FROM board_sizes WHERE board = $1), 0) < $4"
    " OR EXISTS (SELECT 1 FROM scores WHERE board = $1 AND name = $2)"
    " ON CONFLICT (board, name) DO UPDATE SET score = excluded.score WHERE excluded.score > scores.score";
constexpr const char* kExistsSql = "SELECT 1 FROM scores WHERE board = $1 AND name = $2";
constexpr const char* kTopSql =
    "SELECT name, score FROM scores WHERE board = $1 ORDER BY score DESC, name LIMIT $2";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Errors after which the statement is worth sending again on a new connection: the link
// broke, the server is shutting down or starting, or it is no longer the primary.
bool retryable(const char* state) {
    if (!state) return true;
    return std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0 ||
           std::strcmp(state, "25006") == 0;
}

std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    text = text.substr(0, text.find('\n'));
    return text.empty() ? "no reply from the server" : text;
}

// uri with a connect timeout unless it names one.
std::string connectionInfo(const std::string& uri) {
    if (uri.find("connect_timeout=") != std::string::npos) return uri;
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + kConnectTimeout;
}

}  // namespace

// One libpq connection with the store's prepared statements, opened on first use and
// again after it broke.
class PostgresScoreStore::Connection {
public:
    // What became of one statement.
    enum class Outcome { Done, Lost, Refused };

    explicit Connection(std::string info) : info_(std::move(info)) {}
    ~Connection() { drop(); }

    // Opens the connection and prepares the statements unless already done; false with the cause.
    bool ready(std::string& error) {
        if (!connected(error)) return false;
        if (prepared_) return true;
        prepared_ = prepare("add", kAddSql, {kText, kBytea, kInt4, kInt4}, error) &&
                    prepare("exists", kExistsSql, {kText, kBytea}, error) &&
                    prepare("top", kTopSql, {kText, kInt4}, error);
        if (!prepared_) drop();
        return prepared_;
    }
    // Opens the connection unless it is open; false with the cause.
    bool connected(std::string& error) {
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) return true;
        drop();
        conn_ = PQconnectdb(info_.c_str());
        if (PQstatus(conn_) == CONNECTION_OK && keepCommitsSynchronous(error)) return true;
        if (PQstatus(conn_) != CONNECTION_OK) error = firstLine(PQerrorMessage(conn_));
        drop();
        return false;
    }
    // Closes the connection; the next use opens a new one.
    void drop() {
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        prepared_ = false;
    }
    // Runs a statement of no parameters; Done when it succeeded.
    Outcome plain(const char* sql, std::string& error) {
        Result result(PQexec(conn_, sql), PQclear);
        return outcomeOf(result.get(), error);
    }
    // Runs the prepared statement name; its result when Done.
    Outcome run(const char* name, const std::vector<std::string>& values, const std::vector<int>& formats,
                Result& result, std::string& error) {
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (const std::string& v : values) {
            pointers.push_back(v.data());
            lengths.push_back(static_cast<int>(v.size()));
        }
        result.reset(PQexecPrepared(conn_, name, static_cast<int>(values.size()), pointers.data(),
                                    lengths.data(), formats.data(), kBinaryFormat));
        return outcomeOf(result.get(), error);
    }

    // Creates the tables or checks their version, in one transaction; "" when fine.
    std::string prepareSchema() {
        std::string error;
        if (plain("BEGIN", error) != Outcome::Done || plain(kSchemaLock, error) != Outcome::Done ||
            plain("CREATE TABLE IF NOT EXISTS schema_version(version integer NOT NULL)", error) !=
                Outcome::Done)
            return error;
        Result found(PQexec(conn_, "SELECT coalesce(max(version), 0) FROM schema_version"), PQclear);
        if (outcomeOf(found.get(), error) != Outcome::Done) return error;
        long long version = std::atoll(PQgetvalue(found.get(), 0, 0));
        if (std::string problem = schemaProblem(version); !problem.empty()) {
            plain("ROLLBACK", error);
            return problem;
        }
        std::string mark = "DELETE FROM schema_version; INSERT INTO schema_version(version) VALUES (" +
                           std::to_string(kSchemaVersion) + ")";
        if (version < kSchemaVersion &&
            (plain(kSchema, error) != Outcome::Done || plain(mark.c_str(), error) != Outcome::Done))
            return error;
        return plain("COMMIT", error) == Outcome::Done ? "" : error;
    }

private:
    Outcome outcomeOf(PGresult* result, std::string& error) {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return Outcome::Done;
        error = firstLine(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
        if (PQstatus(conn_) != CONNECTION_OK) return Outcome::Lost;
        return retryable(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr) ? Outcome::Lost
                                                                                          : Outcome::Refused;
    }
    bool prepare(const char* name, const char* sql, const std::vector<Oid>& types, std::string& error) {
        Result result(PQprepare(conn_, name, sql, static_cast<int>(types.size()), types.data()), PQclear);
        return outcomeOf(result.get(), error) == Outcome::Done;
    }
    // An add is acknowledged only once committed: a server told to skip that is overruled
    // for this connection (stronger settings, such as remote_apply, are kept).
    bool keepCommitsSynchronous(std::string& error) {
        Result shown(PQexec(conn_, "SHOW synchronous_commit"), PQclear);
        if (outcomeOf(shown.get(), error) != Outcome::Done) return false;
        std::string value = PQgetvalue(shown.get(), 0, 0);
        if (value != "off" && value != "local") return true;
        return plain("SET synchronous_commit TO on", error) == Outcome::Done;
    }

    std::string info_;
    PGconn* conn_ = nullptr;
    bool prepared_ = false;  // the statements exist on conn_
};

std::unique_ptr<PostgresScoreStore> PostgresScoreStore::open(const std::string& uri,
                                                             const StoreOptions& options,
                                                             std::string& error) {
    const std::string info = connectionInfo(uri);
    std::vector<std::unique_ptr<Connection>> connections;
    int size = options.poolSize > 0 ? options.poolSize : 1;
    for (int i = 0; i < size; ++i) connections.push_back(std::make_unique<Connection>(info));
    // The first one is opened now, so that a wrong URI or a server that is down stops the start.
    std::string cause;
    Connection& first = *connections.front();
    if (!first.connected(cause) || !(cause = first.prepareSchema()).empty() || !first.ready(cause)) {
        error = "cannot open score database " + maskedLocation(uri) + ": " + withoutPassword(cause, uri);
        return nullptr;
    }
    return std::unique_ptr<PostgresScoreStore>(
        new PostgresScoreStore(uri, std::move(connections), options.maxNamesPerBoard));
}

PostgresScoreStore::PostgresScoreStore(std::string uri, std::vector<std::unique_ptr<Connection>> connections,
                                       int maxNames)
    : uri_(std::move(uri)), pool_(std::move(connections)), maxNames_(maxNames) {}

PostgresScoreStore::~PostgresScoreStore() = default;

namespace {

using Outcome = PostgresScoreStore::Connection::Outcome;

// Runs statement on a pooled connection, and once more on a new connection when the first
// one broke; Lost when neither reached a server that took it.
template <typename Statement>
Outcome withRetry(ConnectionPool<PostgresScoreStore::Connection>& pool, std::string& cause,
                  Statement statement) {
    auto connection = pool.borrow();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection->ready(cause)) continue;
        Outcome outcome = statement(*connection, cause);
        if (outcome != Outcome::Lost) return outcome;
        connection->drop();
    }
    return Outcome::Lost;
}

}  // namespace

// Sending the add again is safe: if the first one was committed, the second changes nothing.
AddResult PostgresScoreStore::add(const std::string& board, const std::string& name, std::int32_t score,
                                  std::string& error) {
    AddResult added = AddResult::Stored;
    std::string cause;
    Outcome outcome = withRetry(pool_, cause, [&](Connection& connection, std::string& why) {
        Result result(nullptr, PQclear);
        Outcome o = connection.run("add", {board, name, std::to_string(score), std::to_string(maxNames_)},
                                   {kTextFormat, kBinaryFormat, kTextFormat, kTextFormat}, result, why);
        if (o != Outcome::Done || std::strcmp(PQcmdTuples(result.get()), "0") != 0) return o;
        // Either not better than the stored score, or a new name refused by the cap.
        o = connection.run("exists", {board, name}, {kTextFormat, kBinaryFormat}, result, why);
        if (o == Outcome::Done && PQntuples(result.get()) == 0) added = AddResult::BoardFull;
        return o;
    });
    switch (outcome) {
        case Outcome::Done:
            if (added == AddResult::BoardFull)
                error = "the board holds its " + std::to_string(maxNames_) + " names";
            return added;
        case Outcome::Refused:
            error = "cannot store a score: " + withoutPassword(cause, uri_);
            return AddResult::Failed;
        case Outcome::Lost:
            break;
    }
    error = "the score database is unavailable: " + withoutPassword(cause, uri_);
    return AddResult::Unavailable;
}

std::optional<std::vector<ScoreRow>> PostgresScoreStore::top(const std::string& board, int count,
                                                             std::string& error) {
    std::vector<ScoreRow> rows;
    std::string cause;
    Outcome outcome = withRetry(pool_, cause, [&](Connection& connection, std::string& why) {
        Result result(nullptr, PQclear);
        Outcome o =
            connection.run("top", {board, std::to_string(count)}, {kTextFormat, kTextFormat}, result, why);
        for (int r = 0; o == Outcome::Done && r < PQntuples(result.get()); ++r) {
            std::uint32_t networkScore = 0;
            std::memcpy(&networkScore, PQgetvalue(result.get(), r, 1), sizeof networkScore);
            rows.push_back({std::string(PQgetvalue(result.get(), r, 0),
                                        static_cast<std::size_t>(PQgetlength(result.get(), r, 0))),
                            static_cast<std::int32_t>(ntohl(networkScore))});
        }
        return o;
    });
    if (outcome == Outcome::Done) return rows;
    error = "cannot read scores: " + withoutPassword(cause, uri_);
    return std::nullopt;
}

bool PostgresScoreStore::healthy() {
    auto connection = pool_.borrow();
    std::string cause;
    if (connection->ready(cause) && connection->plain("SELECT 1", cause) == Connection::Outcome::Done)
        return true;
    connection->drop();
    return false;
}

}  // namespace scoreserver
