/*
 * Keeps typed preferences in a map and mirrors them to a SQLite table. Opening loads the whole
 * table, so reads are answered from memory; setters and deletes change the map and queue the
 * touched elements in dirty_, and Save writes that queue in one transaction. The queue and its
 * flags are cleared only after the commit, so a failed save can be repeated. A damaged or foreign
 * file is renamed aside and replaced by an empty store, while a file that merely cannot be opened
 * is left alone and the store works in memory. Single rows that cannot be read move to a side
 * table.
 */
#include "engine/platform/preference_store.h"

#include "engine/platform/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace eng {
namespace {

// Type tags of the `type` column.
constexpr int kTypeInt = 0;
// The tags are stored in the file, so changing a number would make existing rows read as another
// type.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// The value column has no declared type, so SQLite stores each value exactly as bound (no affinity).
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Only a file that is not a database, or a damaged one, is moved aside. A file the game may not open (its
// mode, another user's file, a read-only disk), a lock held by another instance or an I/O error leaves the
// file alone: it may well be a healthy store.
bool IsDamagedCode(int code) {
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's message, and the system's reason where there is one ("unable to open database file (code 14):
// Permission denied").
std::string Message(sqlite3* db, int code) {
    // With no connection to ask, only the generic text for the code is available.
    if (db == nullptr) return fmt::format("{} (code {})", sqlite3_errstr(code), code);
    const int system = sqlite3_system_errno(db);
    if (system != 0) return fmt::format("{} (code {}): {}", sqlite3_errmsg(db), code, std::strerror(system));
    return fmt::format("{} (code {})", sqlite3_errmsg(db), code);
}

// SQLite replays or discards a log it finds beside a file it opens, so a file that is plainly no database is
// judged before SQLite sees it, and is moved aside with its log as it was. A missing or empty file is a new
// store; a file that cannot be read here is left for SQLite to report.
std::optional<std::string> NotADatabase(const std::filesystem::path& file) {
    // The length is given because the header's 16th byte is a zero, which a view built from the
    // bare literal would leave out.
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    // O_NONBLOCK keeps the open from hanging if the path names a pipe; the S_ISREG test below then
    // passes over anything that is not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> reason;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        char bytes[16] = {};
        const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
        // A file shorter than the header also counts as no database: with 5 bytes, pread returns 5
        // instead of 16.
        if (got != static_cast<ssize_t>(sizeof bytes) || std::string_view(bytes, sizeof bytes) != kHeader)
            reason = "not a database: it does not start with the SQLite header";
    }
    ::close(fd);
    return reason;
}

// Why a row cannot be read as a value of its type tag; nothing when it can.
std::optional<std::string> RowProblem(long long type, int valueType, sqlite3_stmt* rows) {
    auto kind = [](int t) {
        switch (t) {
            case SQLITE_INTEGER:
                return "an integer";
            case SQLITE_FLOAT:
                return "a real number";
            case SQLITE_TEXT:
                return "a text";
            case SQLITE_BLOB:
                return "a blob";
            default:
                return "no value";
        }
    };
    if (type == kTypeInt) {
        if (valueType != SQLITE_INTEGER)
            return fmt::format("an int tagged entry holding {}", kind(valueType));
        const long long number = sqlite3_column_int64(rows, 2);
        // SQLite integers have 64 bits, so 3000000000 is a valid column value but does not fit the
        // int it is tagged as.
        if (number < INT_MIN || number > INT_MAX) return std::string("an int beyond the int range");
        return std::nullopt;
    }
    if (type == kTypeFloat) {
        if (valueType == SQLITE_NULL) return std::nullopt;  // SQLite stores NaN as NULL
        // An integer is accepted under the float tag, since it converts to a real number.
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER)
            return fmt::format("a float tagged entry holding {}", kind(valueType));
        const double number = sqlite3_column_double(rows, 2);
        // Infinity passes, as float can hold it too; a finite 1e39 is refused, being above FLT_MAX
        // (about 3.4e38).
        if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
            return std::string("a float beyond the float range");
        return std::nullopt;
    }
    if (type == kTypeString) {
        if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB)
            return fmt::format("a text tagged entry holding {}", kind(valueType));
        return std::nullopt;
    }
    return fmt::format("the unknown type tag {}", type);
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    // These two codes mean that the flag or the call is not supported here; any other error is
    // final.
    if (error != EINVAL && error != ENOSYS) return false;
    // The file system cannot rename atomically without replacing: check, then rename.
    std::error_code exists;
    // If the check itself fails, the name is treated as taken, so that nothing can be overwritten.
    // The EEXIST result makes MoveAside try its next number.
    if (std::filesystem::exists(to, exists) || exists) {
        error = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

// Appends to the file name itself, where the path operator / would add a new component:
// "prefs.sqlite3" with "-wal" becomes "prefs.sqlite3-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += std::string(suffix);
    return out;
}

// Compares bits, not values: a NaN equals the same NaN, so setting it again does not make the
// entry dirty, while 0.0 and -0.0 differ, so that change is saved.
bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

// Memory only: file_ stays empty, which Save takes as the sign that no file was ever asked for,
// and it returns false without logging.
PreferenceStore::PreferenceStore() = default;

// Tries the file once and, only if it is judged unreadable, moves it aside and tries once more
// with a new one. No failure is thrown to the caller: the store ends up empty with db_ null, and
// changes then live in memory.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    // The error is not checked, because a folder that could not be made shows up as a failed open
    // just below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);

    std::string reason;
    switch (OpenAndLoad(reason)) {
        case OpenResult::Ok:
            return;
        case OpenResult::Failed:
            CloseDb();
            // Loading may have stopped halfway, and a partial set of entries must not pass for the
            // whole store.
            entries_.clear();
            unreadableKeys_.clear();
            Log::Format(LogLevel::Error,
                        "PreferenceStore: cannot open {}: {}; the file is left untouched and preferences are "
                        "kept in memory only this run",
                        file_.string(), reason);
            return;
        case OpenResult::Unreadable:
            break;
    }

    // The connection has to be closed before the rename; otherwise SQLite would go on working with
    // a file that has changed its name.
    CloseDb();
    entries_.clear();
    unreadableKeys_.clear();
    if (!MoveAside()) {
        Log::Format(
            LogLevel::Error,
            "PreferenceStore: {} is unreadable ({}) and could not be moved aside; it is left untouched "
            "and preferences are kept in memory only this run",
            file_.string(), reason);
        return;
    }
    Log::Format(LogLevel::Error,
                "PreferenceStore: {} is unreadable ({}); kept as {}, starting with an empty store",
                file_.string(), reason, recoveredFrom_->string());
    std::string freshReason;
    if (OpenAndLoad(freshReason) != OpenResult::Ok) {
        CloseDb();
        entries_.clear();
        Log::Format(LogLevel::Error,
                    "PreferenceStore: cannot create {}: {}; preferences are kept in memory only",
                    file_.string(), freshReason);
    }
}

// Closes without saving; whoever owns the store must call Save first to keep its changes.
PreferenceStore::~PreferenceStore() {
    CloseDb();
}

void PreferenceStore::CloseDb() {
    // The statements go before the connection they were prepared on. Finalizing a null statement
    // does nothing, so this also works after an open that stopped early, and the nulls set below
    // make a second call harmless.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(upsertBatch_);
    sqlite3_finalize(remove_);
    upsert_ = nullptr;
    upsertBatch_ = nullptr;
    remove_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens file_, creates or checks the schema, loads the rows and prepares the statements for
// saving. Unreadable tells the constructor to move the file aside, Failed to leave it where it is.
// On either result db_ and the entries may be partly set up, and the constructor clears them.
PreferenceStore::OpenResult PreferenceStore::OpenAndLoad(std::string& reason) {
    if (std::optional<std::string> notADatabase = NotADatabase(file_)) {
        reason = std::move(*notADatabase);
        return OpenResult::Unreadable;
    }
    // SQLite normally hands back a connection even when opening fails; Message reads the reason
    // from it, and the constructor's CloseDb releases it.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Message(db_, rc);
        return IsDamagedCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // SQLite falls back to reading a file it may not write; a store that cannot save is not opened at all.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file may be read but not written by this user";
        return OpenResult::Failed;
    }
    // Another instance of the game saving at the same moment waits briefly rather than failing at once.
    sqlite3_busy_timeout(db_, 250);

    auto fail = [&](int code) {
        reason = Message(db_, code);
        return IsDamagedCode(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };

    // Runs a query for a single number. A query that yields no row returns SQLITE_DONE, which the
    // callers treat as a failure because it is not SQLITE_OK.
    auto queryInt = [&](const char* sql, long long& out) {
        sqlite3_stmt* query = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &query, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(query);
            if (code == SQLITE_ROW) {
                out = sqlite3_column_int64(query, 0);
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(query);
        return code;
    };

    sqlite3_stmt* statement = nullptr;
    long long version = 0;
    rc = queryInt("PRAGMA user_version", version);
    if (rc != SQLITE_OK) return fail(rc);
    // Zero is what SQLite reports for a database whose version was never set, so it means either a
    // new file or somebody else's. Only one without any schema objects gets our table.
    if (version == 0) {
        long long objects = 0;
        rc = queryInt("SELECT count(*) FROM sqlite_schema", objects);
        if (rc != SQLITE_OK) return fail(rc);
        if (objects != 0) {
            reason = "a database of another kind (no preference schema)";
            return OpenResult::Unreadable;
        }
        // The table and the version number are committed together, so an interrupted start cannot
        // leave a table in a file that still says version 0.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The message is taken before the rollback, which would replace the connection's last
            // error.
            OpenResult result = fail(rc);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    } else if (version != kSchemaVersion) {
        reason = fmt::format("schema version {}, this build reads version {}", version, kSchemaVersion);
        return OpenResult::Unreadable;
    }

    sqlite3_stmt* rows = nullptr;
    // Preparing the query also proves that the table and its three columns exist. It is not
    // stepped until the journal mode has been set, so no read is open during that change.
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
    if (rc != SQLITE_OK) {
        // A versioned file without our table or columns is not one of ours.
        reason = Message(db_, rc);
        return OpenResult::Unreadable;
    }

    // Only now that the file is known to be ours may it be changed.
    // WAL commits are atomic against kills; FULL syncs the log at each commit so that a save reported done
    // also survives a power cut. A save is at most once a second, so the extra sync is cheap.
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(rows);
        return fail(rc);
    }
    rc = sqlite3_step(statement);
    std::string mode;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (text != nullptr) mode = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW) rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_ROW && rc != SQLITE_OK) {
        sqlite3_finalize(rows);
        return fail(rc);
    }
    if (mode != "wal")
        Log::Format(LogLevel::Warning,
                    "PreferenceStore: {} cannot use a write-ahead log (mode {}); saves stay atomic",
                    file_.string(), mode);

    int otherKeys = 0;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        // The game writes text keys only, so a row under another kind of key can never be overwritten.
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
            ++otherKeys;
            continue;
        }
        // The text is fetched before its byte count, the order SQLite needs for the count to
        // match. Using the count keeps keys that contain zero bytes whole.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        const long long type = sqlite3_column_int64(rows, 1);
        const int valueType = sqlite3_column_type(rows, 2);
        // The row is left out of entries_, so getters return their default for this key, but the
        // key is remembered for MoveRowsAside.
        if (std::optional<std::string> problem = RowProblem(type, valueType, rows)) {
            Log::Format(LogLevel::Error,
                        "PreferenceStore: {}: the entry \"{}\" cannot be read ({}); it is kept aside in the "
                        "table {} and reads as absent",
                        file_.string(), key, *problem, kAsideTable);
            unreadableKeys_.push_back(std::move(key));
            continue;
        }
        Entry entry;
        if (type == kTypeInt) {
            entry.value = static_cast<int>(sqlite3_column_int64(rows, 2));
        } else if (type == kTypeFloat && valueType == SQLITE_NULL) {
            entry.value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kTypeFloat) {
            entry.value = static_cast<float>(sqlite3_column_double(rows, 2));
        } else {
            // SQLite returns null for an empty blob, which becomes an empty string here.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, 2));
            const int size = sqlite3_column_bytes(rows, 2);
            entry.value = bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
        }
        // Stored directly instead of through Set, so loaded values are not queued as changes.
        entries_.insert_or_assign(std::move(key), std::move(entry));
    }
    sqlite3_finalize(rows);
    // Anything but SQLITE_DONE means that reading broke off, and the rows loaded so far are not
    // accepted as the store.
    if (rc != SQLITE_DONE) return fail(rc);
    if (otherKeys > 0)
        Log::Format(LogLevel::Warning, "PreferenceStore: {}: skipped {} entries whose key is not a text",
                    file_.string(), otherKeys);
    // Moved at once, so that no later save can write over them; failing that, the next save moves them first.
    if (!unreadableKeys_.empty()) {
        std::string asideReason;
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = MoveRowsAside();
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            // Forgotten only once the move is committed; otherwise the list stays for
            // WriteTransaction.
            unreadableKeys_.clear();
        } else {
            Log::Format(LogLevel::Warning,
                        "PreferenceStore: {}: the unreadable entries could not be moved aside yet ({}); the "
                        "next save moves them before it writes",
                        file_.string(), Message(db_, rc));
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    std::string upsert = "INSERT INTO prefs (key, type, value) VALUES (?, ?, ?)";
    std::string batch = "INSERT INTO prefs (key, type, value) VALUES (?, ?, ?)";
    // Starts at 1 because the text already holds the first group of parameters; the finished
    // statement takes 3 * kRowsPerBatch of them.
    for (int row = 1; row < kRowsPerBatch; ++row) batch += ", (?, ?, ?)";
    constexpr const char* kOnConflict =
        " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
    upsert += kOnConflict;
    batch += kOnConflict;
    // These three live until CloseDb and are reused by each save, which is what the persistent
    // flag tells SQLite.
    rc = sqlite3_prepare_v3(db_, upsert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, batch.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &upsertBatch_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT,
                                &remove_, nullptr);
    if (rc != SQLITE_OK) {
        reason = Message(db_, rc);
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

// Copies each unreadable row to the side table and then deletes it from prefs. The caller must
// have a transaction open and roll it back on failure, or a row could be copied without being
// removed. The key list is left for the caller to clear after its commit. The side table has no
// unique key, so rows put aside earlier under the same name stay.
int PreferenceStore::MoveRowsAside() {
    int rc = sqlite3_exec(
        db_, fmt::format("CREATE TABLE IF NOT EXISTS {} (key, type, value)", kAsideTable).c_str(), nullptr,
        nullptr, nullptr);
    sqlite3_stmt* copy = nullptr;
    sqlite3_stmt* remove = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(
            db_,
            fmt::format("INSERT INTO {} (key, type, value) SELECT key, type, value FROM prefs WHERE key = ?",
                        kAsideTable)
                .c_str(),
            -1, &copy, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < unreadableKeys_.size(); ++i) {
        const std::string& key = unreadableKeys_[i];
        // Copy comes before remove, since the copy reads the row from prefs. A key that no longer
        // has a row copies and deletes nothing and is no error.
        for (sqlite3_stmt* statement : {copy, remove}) {
            sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            rc = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (rc != SQLITE_DONE) break;
            // A finished step reports SQLITE_DONE, but the loop conditions go on only with
            // SQLITE_OK.
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(copy);
    sqlite3_finalize(remove);
    return rc;
}

// Renames the file and its write-ahead log to the first free numbered name: if ".unreadable-1" is
// taken, ".unreadable-2" is tried. The connection must be closed. On success recoveredFrom_ holds
// the new path, which the constructor then logs.
bool PreferenceStore::MoveAside() {
    const std::filesystem::path wal = WithSuffix(file_, "-wal");
    std::error_code ignored;
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::filesystem::path aside = WithSuffix(file_, fmt::format(".unreadable-{}", attempt));
        const std::filesystem::path asideWal = WithSuffix(aside, "-wal");
        // The file and its log go together, so a name is free only when both of its files are.
        if (std::filesystem::exists(aside, ignored) || std::filesystem::exists(asideWal, ignored)) continue;
        int error = 0;
        if (!RenameNoReplace(file_, aside, error)) {
            // Someone took the name between the check and the rename, so the next number is tried.
            if (error == EEXIST) continue;
            Log::Format(LogLevel::Error, "PreferenceStore: cannot rename {}: {}", file_.string(),
                        std::strerror(error));
            return false;
        }
        // The log belongs to the old file: left in place it would be replayed into the new one, and deleted
        // it would take the old file's last saves with it.
        if (std::filesystem::exists(wal, ignored) && !RenameNoReplace(wal, asideWal, error)) {
            int back = 0;
            // Puts the file back, so that it is not parted from a log that could not be moved.
            // This too refuses to replace a file that has appeared under the old name meanwhile.
            const bool restored = RenameNoReplace(aside, file_, back);
            Log::Format(LogLevel::Error, "PreferenceStore: cannot move {} beside {}: {}; {}", wal.string(),
                        aside.string(), std::strerror(error),
                        restored ? "both are left where they were"
                                 : fmt::format("the file stays as {}", aside.string()));
            return false;
        }
        recoveredFrom_ = aside;
        // The shared-memory index is rebuilt from the log; it holds nothing of its own.
        std::filesystem::remove(WithSuffix(file_, "-shm"), ignored);
        return true;
    }
    Log::Format(LogLevel::Error, "PreferenceStore: no free name beside {} to keep it under", file_.string());
    return false;
}

// A deleted key stays in the map as a monostate until the next successful save; the lookups go
// through here so that it reads as absent.
const PreferenceStore::Entry* PreferenceStore::FindLive(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return nullptr;
    return &it->second;
}

// The flag keeps an element from being queued twice, however often it changes between saves.
// dirty_ holds pointers into entries_, so an element may be erased only together with its place in
// the queue.
void PreferenceStore::MarkDirty(Map::value_type& element) {
    if (element.second.dirty) return;
    element.second.dirty = true;
    dirty_.push_back(&element);
}

template <typename T>
void PreferenceStore::Set(std::string_view key, T&& value) {
    using V = std::decay_t<T>;
    // A new key is always queued, even for 0 or an empty string. An existing one is skipped only
    // if it holds the same type and the same value, so replacing int 1 by float 1.0, or setting a
    // deleted key again, counts as a change.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
    } else if (const V* current = std::get_if<V>(&it->second.value)) {
        if constexpr (std::is_same_v<V, float>) {
            if (SameFloat(*current, value)) return;
        } else {
            if (*current == value) return;
        }
    }
    it->second.value = std::forward<T>(value);
    MarkDirty(*it);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The view is copied into a string first, because Set stores the decayed type of what it is
    // given.
    Set(key, std::string(value));
}

// There is no conversion between types: a key that holds the float 2.0 gives the default here, and
// so does an absent or deleted one. GetFloat and GetString work the same way.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = FindLive(key);
    const int* value = entry != nullptr ? std::get_if<int>(&entry->value) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = FindLive(key);
    const float* value = entry != nullptr ? std::get_if<float>(&entry->value) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = FindLive(key);
    const std::string* value = entry != nullptr ? std::get_if<std::string>(&entry->value) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return FindLive(key) != nullptr;
}

std::optional<PreferenceStore::Value> PreferenceStore::Find(std::string_view key) const {
    const Entry* entry = FindLive(key);
    if (entry == nullptr) return std::nullopt;
    std::optional<Value> value;
    std::visit(
        [&](const auto& v) {
            // FindLive has already ruled out the monostate at run time; the test removes that
            // branch at compile time as well.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) value = v;
        },
        entry->value);
    return value;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // The element stays as a marker, because the next save still has to delete the row in the
    // file.
    it->second.value = std::monostate{};
    MarkDirty(*it);
}

void PreferenceStore::DeleteAll() {
    entries_.clear();
    // The queue points into the map just emptied, so it must be emptied with it. The file's rows
    // go at the next save, through clearAll_, before any values set after this call are written.
    dirty_.clear();
    clearAll_ = true;
}

// Copies the unsaved changes without marking them as saved, so they can outlive this store. A
// change without a value stands for a deleted key.
PreferenceStore::PendingChanges PreferenceStore::Pending() const {
    PendingChanges pending;
    pending.cleared = clearAll_;
    pending.changes.reserve(dirty_.size());
    for (const Map::value_type* element : dirty_) {
        std::optional<Value> value;
        std::visit(
            [&](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) value = v;
            },
            element->second.value);
        pending.changes.emplace_back(element->first, std::move(value));
    }
    return pending;
}

// The clear comes first, as it would otherwise wipe the changes that follow it. They pass through
// the normal setters, so a value this store already holds is not queued, and deleting a key it
// lacks does nothing.
void PreferenceStore::Apply(const PendingChanges& pending) {
    if (pending.cleared) DeleteAll();
    for (const auto& [key, value] : pending.changes) {
        if (!value) {
            DeleteKey(key);
            continue;
        }
        std::visit([&, &k = key](const auto& v) { Set(k, v); }, *value);
    }
}

// Binds key, type tag and value to three parameters in a row. SQLite is given pointers into the
// map instead of copies, so the element must not change before the statement has run. A deleted
// element must not come here: std::get would throw on its monostate.
void PreferenceStore::BindRow(sqlite3_stmt* statement, int firstParameter, const Map::value_type& element) {
    const auto& [key, entry] = element;
    sqlite3_bind_text64(statement, firstParameter, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* number = std::get_if<int>(&entry.value)) {
        sqlite3_bind_int(statement, firstParameter + 1, kTypeInt);
        sqlite3_bind_int(statement, firstParameter + 2, *number);
    } else if (const float* real = std::get_if<float>(&entry.value)) {
        sqlite3_bind_int(statement, firstParameter + 1, kTypeFloat);
        sqlite3_bind_double(statement, firstParameter + 2, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(entry.value);
        sqlite3_bind_int(statement, firstParameter + 1, kTypeString);
        sqlite3_bind_text64(statement, firstParameter + 2, text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
}

// Writes all pending changes or none of them. The flags, the queue's contents and unreadableKeys_
// are left as they are, and Save clears them once this returns true.
bool PreferenceStore::WriteTransaction(std::string& reason) {
    auto step = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        // The reset makes the statement ready for new bindings and is done after a failure too.
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    // In key order the B-tree is walked once instead of jumping between pages.
    std::sort(dirty_.begin(), dirty_.end(),
              [](const Map::value_type* a, const Map::value_type* b) { return a->first < b->first; });
    // Takes the write lock at the start, so another instance's lock is met before any row has been
    // changed.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // This order matters: unreadable rows are moved out before the clear could delete them or an
    // upsert could overwrite one that has the same key.
    if (rc == SQLITE_OK && !unreadableKeys_.empty()) rc = MoveRowsAside();
    if (rc == SQLITE_OK && clearAll_) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);

    std::vector<const Map::value_type*> writes;
    writes.reserve(dirty_.size());
    for (size_t i = 0; rc == SQLITE_OK && i < dirty_.size(); ++i) {
        const auto& [key, entry] = *dirty_[i];
        if (!std::holds_alternative<std::monostate>(entry.value)) {
            writes.push_back(dirty_[i]);
            continue;
        }
        // A key that was set and deleted between two saves has no row, and deleting it is no
        // error.
        sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = step(remove_);
    }
    // Many rows per statement: the per-statement cost dominates a large save.
    size_t next = 0;
    // Full batches go first and the rest one by one: if kRowsPerBatch were 4, ten writes would
    // make two batches and two single rows.
    for (; rc == SQLITE_OK && next + kRowsPerBatch <= writes.size(); next += kRowsPerBatch) {
        // Parameters count from 1 and each row takes three, so row 0 begins at 1 and row 2 at 3 *
        // 2 + 1 = 7.
        for (int row = 0; row < kRowsPerBatch; ++row) BindRow(upsertBatch_, 3 * row + 1, *writes[next + row]);
        rc = step(upsertBatch_);
    }
    for (; rc == SQLITE_OK && next < writes.size(); ++next) {
        BindRow(upsert_, 1, *writes[next]);
        rc = step(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    reason = Message(db_, rc);
    // SQLite ends the transaction by itself after some errors; autocommit is then on again and
    // there is nothing to roll back.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Returns true only if nothing is left unsaved, which includes having had nothing to write.
bool PreferenceStore::Save() {
    if (db_ == nullptr) {
        if (!file_.empty())
            Log::Format(LogLevel::Error, "PreferenceStore: {} changes not saved: {} could not be opened",
                        dirty_.size(), file_.string());
        return false;
    }
    if (!HasUnsavedChanges()) return true;
    std::string reason;
    if (!WriteTransaction(reason)) {
        Log::Format(LogLevel::Error, "PreferenceStore: saving {} changes to {} failed: {}; they stay pending",
                    dirty_.size(), file_.string(), reason);
        return false;
    }
    // Now that the rows are gone from the file, the markers of deleted keys can leave the map.
    // That leaves dangling pointers in dirty_, so it must be cleared before anything else uses it.
    for (Map::value_type* element : dirty_) {
        if (std::holds_alternative<std::monostate>(element->second.value))
            entries_.erase(entries_.find(element->first));
        else
            element->second.dirty = false;
    }
    dirty_.clear();
    clearAll_ = false;
    // The transaction that just committed also moved these rows, so they need no further attempt.
    unreadableKeys_.clear();
    return true;
}

}  // namespace eng
