#pragma once
// A typed key-value store bound to one SQLite file.
//
// Reads and writes touch only memory. Save() writes the keys changed or deleted since the last save in one
// transaction, so a crash or a kill leaves the file at the last completed save, never between two. A file
// that is not a database, or a damaged one, is renamed aside with its log (kept, never overwritten) and the
// store starts empty; a file that cannot be opened (mode, owner, lock) is left untouched and the store works
// in memory only. An entry that does not read as its type (a wrong or unknown type tag, a number beyond its
// range) is moved to the table prefs_unreadable of the same file, exactly as it was, and reads as absent.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PreferenceStore {
public:
    // A store in memory only: it works, but Save() has nowhere to write and reports false.
    PreferenceStore();
    // Opens (or creates) the file and reads every entry; see IsPersistent() and RecoveredFrom() for the
    // outcome.
    explicit PreferenceStore(std::filesystem::path file);
    // Closes the file without saving: pending changes are dropped unless Save() ran.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key written as one type reads as the default when asked as another; HasKey is true for any type.
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True when every change is in the file. On failure the error is logged and the changes stay pending,
    // to be written by the next save.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
    size_t PendingCount() const { return dirty_.size(); }

    using Value = std::variant<int, float, std::string>;
    // The value under the key as it was written, whatever its type; none when absent.
    std::optional<Value> Find(std::string_view key) const;
    // Changes not yet saved, deletions as nullopt; `cleared` is true when DeleteAll() ran since the last
    // save.
    struct PendingChanges {
        bool cleared = false;
        std::vector<std::pair<std::string, std::optional<Value>>> changes;
    };
    PendingChanges Pending() const;
    // Replays changes made elsewhere (a memory store used before this one was opened) as pending changes.
    void Apply(const PendingChanges& pending);

    // True when bound to a usable file (a fresh one after a recovery counts).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Where an unreadable file was moved during opening, if that happened.
    const std::optional<std::filesystem::path>& RecoveredFrom() const { return recoveredFrom_; }

    static constexpr int kSchemaVersion = 1;
    // Where unreadable entries are kept: key, type, value as they were found, every one of them.
    static constexpr const char* kAsideTable = "prefs_unreadable";

private:
    // An absent value with the dirty flag set is a deletion waiting for the next save.
    struct Entry {
        std::variant<std::monostate, int, float, std::string> value;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    template <typename T>
    void Set(std::string_view key, T&& value);
    void MarkDirty(Map::value_type& element);
    const Entry* FindLive(std::string_view key) const;

    enum class OpenResult { Ok, Unreadable, Failed };
    OpenResult OpenAndLoad(std::string& reason);
    bool CreateFresh();
    void CloseDb();
    bool MoveAside();
    // Moves the rows of unreadableKeys_ to kAsideTable; inside an open transaction. An SQLite code.
    int MoveRowsAside();
    bool WriteTransaction(std::string& reason);
    static void BindRow(sqlite3_stmt* statement, int firstParameter, const Map::value_type& element);

    static constexpr int kRowsPerBatch = 64;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* upsertBatch_ = nullptr;  // kRowsPerBatch rows at once
    sqlite3_stmt* remove_ = nullptr;
    Map entries_;
    // Elements whose dirty flag is set; pointers to unordered_map elements survive rehashing.
    std::vector<Map::value_type*> dirty_;
    bool clearAll_ = false;
    // Unreadable rows still in the prefs table (only when moving them at opening failed).
    std::vector<std::string> unreadableKeys_;
    std::optional<std::filesystem::path> recoveredFrom_;
};

}  // namespace eng
