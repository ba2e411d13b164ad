#include "engine/desktop/SettingsDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/KeepAside.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A second instance of the game may hold the file for a moment; waiting longer would stall a frame.
constexpr int kBusyTimeoutMs = 250;
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kPutSql = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kLoadSql = "SELECT key, value FROM settings";

// One attempt at opening the file: the handles on success, the first failure otherwise.
struct OpenAttempt {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    int code = SQLITE_OK;
    std::string message;
};

bool recordFailure(OpenAttempt& a) {
    a.code = a.db ? (sqlite3_errcode(a.db) & 0xff) : SQLITE_NOMEM;
    a.message = a.db ? sqlite3_errmsg(a.db) : "out of memory";
    return false;
}

bool exec(OpenAttempt& a, const char* sql) {
    return sqlite3_exec(a.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || recordFailure(a);
}

std::string columnText(sqlite3_stmt* st, int col) {
    const unsigned char* p = sqlite3_column_text(st, col);
    int n = sqlite3_column_bytes(st, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// A garbled page can still pass the header check. quick_check is not enough: a key index
// that no longer matches its table passes it, and then every later write fails. The store
// is a few rows, so the full check costs nothing.
bool integrityCheck(OpenAttempt& a) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(a.db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return recordFailure(a);
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    std::string answer = ok ? columnText(st, 0) : "";
    if (!ok) recordFailure(a);
    sqlite3_finalize(st);
    if (!ok) return false;
    if (answer == "ok") return true;
    a.code = SQLITE_CORRUPT;
    a.message = "integrity check failed: " + answer;
    return false;
}

// The settings table must be ours, (key primary key, value): another layout would
// fail every write or read, so the file counts as damaged.
bool layoutIsOurs(OpenAttempt& a) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(a.db, "PRAGMA table_info(settings)", -1, &st, nullptr) != SQLITE_OK)
        return recordFailure(a);
    std::vector<std::pair<std::string, int>> columns;
    while (sqlite3_step(st) == SQLITE_ROW) columns.emplace_back(columnText(st, 1), sqlite3_column_int(st, 5));
    sqlite3_finalize(st);
    const std::vector<std::pair<std::string, int>> ours{{"key", 1}, {"value", 0}};
    if (columns == ours) return true;
    a.code = SQLITE_CORRUPT;
    a.message = "the settings table has an unexpected layout";
    return false;
}

// A path as an SQLite file address: the characters that address syntax uses are escaped.
std::string fileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (char ch : file.string()) {
        auto byte = static_cast<unsigned char>(ch);
        if (ch == '%' || ch == '?' || ch == '#' || byte < 0x20 || byte >= 0x7f) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

void closeAttempt(OpenAttempt& a) {
    sqlite3_finalize(a.put);
    sqlite3_close(a.db);
    a.put = nullptr;
    a.db = nullptr;
}

OpenAttempt tryOpen(const fs::path& file) {
    OpenAttempt a;
    if (sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        recordFailure(a);
        closeAttempt(a);
        return a;
    }
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    bool ok =
        exec(a, "PRAGMA journal_mode=WAL") && exec(a, "PRAGMA synchronous=FULL") && integrityCheck(a) &&
        exec(a, kSchema) && layoutIsOurs(a) &&
        (sqlite3_prepare_v3(a.db, kPutSql, -1, SQLITE_PREPARE_PERSISTENT, &a.put, nullptr) == SQLITE_OK ||
         recordFailure(a));
    if (!ok) closeAttempt(a);
    return a;
}

// Failures that a fresh file cures; a busy or locked file belongs to someone else and is left alone.
bool freshFileHelps(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN ||
           code == SQLITE_PERM || code == SQLITE_IOERR || code == SQLITE_AUTH;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Moves the journal files along so that the kept copy stays complete; the shared-memory index is rebuilt.
void moveCompanions(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        if (pathTaken(withSuffix(file, suffix)))
            fs::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
    }
    fs::remove(withSuffix(file, "-shm"), ec);
}

// Renames file to the first free file.corrupt-N, with its journal; none when that is impossible.
std::optional<fs::path> moveAside(const fs::path& file) {
    auto aside = keepAside(file);
    if (aside) moveCompanions(file, *aside);
    return aside;
}

void addRow(std::map<std::string, SettingsValue>& out, sqlite3_stmt* st) {
    std::string key = columnText(st, 0);
    switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
                return;
            }
            break;
        }
        case SQLITE_TEXT:
            out[key] = columnText(st, 1);
            return;
        default:
            break;
    }
    Log::warning("Settings store: skipped key '" + key +
                 "' with a value that is neither a 32-bit integer nor a text");
}

int bindValue(sqlite3_stmt* st, const SettingsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(st, 2, *i);
    const auto& s = std::get<std::string>(value);
    return sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const fs::path& file, std::string* notWritable) {
    OpenAttempt a = tryOpen(file);
    if (a.db) return std::unique_ptr<SettingsDatabase>(new SettingsDatabase(a.db, a.put));
    std::string cause = a.message;
    // A sound file in a read-only place is not damaged: it stays where it is.
    if (notWritable && pathTaken(file) && readOnly(file)) {
        *notWritable = cause;
        return nullptr;
    }
    if (!freshFileHelps(a.code) || !pathTaken(file)) {
        Log::error("Settings store: cannot open " + file.string() + ": " + cause);
        return nullptr;
    }
    auto aside = moveAside(file);
    if (!aside) return nullptr;
    Log::error("Settings store: " + file.string() + " was unusable (" + cause + "); kept it as " +
               aside->string() + " and started a fresh store");
    a = tryOpen(file);
    if (a.db) return std::unique_ptr<SettingsDatabase>(new SettingsDatabase(a.db, a.put));
    Log::error("Settings store: cannot create " + file.string() + ": " + a.message);
    return nullptr;
}

std::optional<std::map<std::string, SettingsValue>> SettingsDatabase::readOnly(const fs::path& file) {
    // Without write access SQLite cannot make the shared-memory index of a WAL file;
    // an immutable open reads the main file without it.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        OpenAttempt a;
        const std::string uri = fileUri(file) + mode;
        if (sqlite3_open_v2(uri.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            integrityCheck(a) && layoutIsOurs(a)) {
            SettingsDatabase reader(a.db, nullptr);
            return reader.loadAll();
        }
        closeAttempt(a);
    }
    return std::nullopt;
}

SettingsDatabase::SettingsDatabase(sqlite3* db, sqlite3_stmt* put) : db_(db), put_(put) {}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
}

std::map<std::string, SettingsValue> SettingsDatabase::loadAll() {
    std::map<std::string, SettingsValue> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, kLoadSql, -1, &st, nullptr) != SQLITE_OK) {
        Log::error(std::string("Settings store: cannot read values: ") + sqlite3_errmsg(db_));
        return out;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) addRow(out, st);
    if (rc != SQLITE_DONE)
        Log::error(std::string("Settings store: reading stopped early: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return out;
}

bool SettingsDatabase::put(const std::string& key, const SettingsValue& value) {
    sqlite3_reset(put_);
    int rc = sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(put_, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(put_);
    std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (rc == SQLITE_DONE) return true;
    Log::error("Settings store: cannot write '" + key + "': " + message);
    return false;
}

void SettingsDatabase::checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        Log::warning(std::string("Settings store: checkpoint failed: ") + sqlite3_errmsg(db_));
    }
}

}  // namespace engine
