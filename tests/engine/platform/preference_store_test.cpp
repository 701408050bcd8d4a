/*
 * Tests the store that keeps typed preferences in memory and in an SQLite file, mostly by saving,
 * destroying or killing one store and opening another on the same path. Changes gather in memory
 * until Save writes them, and a failed save leaves them pending. Damaged files and entries are
 * moved aside instead of being lost, while a healthy file that may not be opened is left alone and
 * the store works in memory. Some tests use a second SQLite connection to plant rows or hold the
 * write lock, and the last ones fork a child process and kill it.
 */
#include "engine/platform/preference_store.h"

#include "engine/platform/log.h"
#include "engine/platform/scoped_test_env.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <thread>

namespace eng {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }
    // The name given to the nth damaged file, such as prefs.sqlite3.unreadable-1.
    std::filesystem::path Aside(int n) const {
        return std::filesystem::path(File().string() + ".unreadable-" + std::to_string(n));
    }
    // Runs SQL on the file through a connection of its own.
    void Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The rows kept aside, as SQL values, in key order.
    std::vector<std::string> AsideRows() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_stmt* query = nullptr;
        // quote() renders a value as an SQL literal, so the integer 7 and the text '7' stay
        // distinct. Without the table, prepare fails and the result is empty; finalizing the null
        // statement does nothing.
        if (sqlite3_open(File().c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(
                db,
                "SELECT quote(key) || ', ' || type || ', ' || quote(value) FROM prefs_unreadable "
                "ORDER BY key",
                -1, &query, nullptr) == SQLITE_OK)
            while (sqlite3_step(query) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        sqlite3_finalize(query);
        sqlite3_close(db);
        return rows;
    }

    TempDir dir_;
};

TEST_F(PreferenceStoreTest, TypesAreKeptApartInMemoryAndInTheFile) {
    auto check = [](const PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("i"), 5);
        EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
        EXPECT_EQ(store.GetString("i", "d"), "d");
        EXPECT_EQ(store.GetFloat("f"), 2.5f);
        EXPECT_EQ(store.GetInt("f", 7), 7);
        EXPECT_EQ(store.GetString("s"), "x");
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_EQ(store.GetInt("retyped", 3), 3);
        EXPECT_EQ(store.GetFloat("retyped"), 1.0f);
        for (const char* key : {"i", "f", "s", "retyped"}) EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_FALSE(store.HasKey("missing"));
        EXPECT_EQ(store.GetInt("missing", 4), 4);
    };
    {
        PreferenceStore store(File());
        store.SetInt("i", 5);
        store.SetFloat("f", 2.5f);
        store.SetString("s", "x");
        // A key has one value of one type: the float replaces the int, so GetInt on this key gives
        // its default.
        store.SetInt("retyped", 1);
        store.SetFloat("retyped", 1.0f);
        check(store);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    check(reopened);
}

TEST_F(PreferenceStoreTest, ValuesAndKeysSurviveTheFileExactly) {
    // The explicit length keeps the bytes after the zero; built from the literal alone, the string
    // would end at "a".
    const std::string nul("a\0b", 3);
    const std::string big(100000, 'z');
    // These are values that a text or number conversion could bend. SQLite turns a bound NaN into
    // NULL, yet the store must return a NaN. The last key and value would alter a statement if
    // they were joined into its text.
    const std::pair<std::string, PreferenceStore::Value> values[] = {
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"negative zero", -0.0f},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"largest", std::numeric_limits<float>::max()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"tenth", 0.1f},
        {"empty text", std::string()},
        {"语言", std::string("奶酪工厂")},
        {nul, nul},
        {"big", big},
        {"", 1},
        {"'); DROP TABLE prefs; --", std::string("' OR 1=1 --")},
    };
    {
        PreferenceStore store(File());
        for (const auto& [key, value] : values)
            std::visit(
                [&, &k = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) store.SetInt(k, v);
                    if constexpr (std::is_same_v<V, float>) store.SetFloat(k, v);
                    if constexpr (std::is_same_v<V, std::string>) store.SetString(k, v);
                },
                value);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(File());
    for (const auto& [key, value] : values) {
        ASSERT_TRUE(reopened.HasKey(key)) << key;
        if (const int* i = std::get_if<int>(&value)) {
            // The defaults passed here differ from the stored values, so a lost or retyped entry
            // cannot pass as a match.
            EXPECT_EQ(reopened.GetInt(key, 12345), *i) << key;
        }
        if (const float* f = std::get_if<float>(&value)) {
            const float back = reopened.GetFloat(key, 12345.0f);
            // NaN is unequal even to itself, so isnan has to decide. Other floats are compared by
            // their bits, because -0.0f == 0.0f would hide a lost sign.
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(back)) << key;
            else
                EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(*f)) << key;
        }
        if (const std::string* s = std::get_if<std::string>(&value)) {
            EXPECT_EQ(reopened.GetString(key, "default"), *s) << key;
        }
    }
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFileAtTheNextSave) {
    {
        PreferenceStore store(File());
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        store.DeleteKey("c");
        store.SetInt("c", 2);  // deleted, then written again before the save
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 2);
        // The clearing applies to what came before it: a and c leave the file, while d, set
        // afterwards, must survive the same save.
        store.DeleteAll();
        store.SetString("d", "after");
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetString("d"), "after");
}

TEST_F(PreferenceStoreTest, ASaveWritesOnlyTheKeysThatChanged) {
    PreferenceStore store(File());
    store.SetInt("mine", 1);
    store.SetInt("theirs", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("theirs", 1);  // same value: nothing to write
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Changes the row behind the store's back. A save that rewrote unchanged keys would put the
    // store's own 1 over this 99.
    Exec("UPDATE prefs SET value = 99 WHERE key = 'theirs'");
    store.SetInt("mine", 2);
    EXPECT_EQ(store.PendingCount(), 1u);
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("mine"), 2);
    EXPECT_EQ(reopened.GetInt("theirs"), 99);
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreMovedAsideKeptAndReplaced) {
    struct Fixture {
        const char* name;
        std::function<void()> make;
    };
    // Each of these must count as unreadable: bytes that are no database, a valid database without
    // the store's table or version, a schema version above the store's own, and the right version
    // with the wrong table.
    const Fixture fixtures[] = {
        {"garbage bytes", [&] { WriteFile(File(), std::string(4096, '\x5a') + "not a database"); }},
        {"another program's database", [&] { Exec("CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"a newer schema",
         [&] { Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY); PRAGMA user_version = 7;"); }},
        {"our version without our table", [&] { Exec("CREATE TABLE other (x); PRAGMA user_version = 1;"); }},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        fixture.make();
        // SQLite looks for a log of this name beside the database it opens, so the old one must
        // not remain next to the fresh file that replaces the damaged one.
        WriteFile(std::filesystem::path(File().string() + "-wal"), "stale log");
        const std::string original = ReadFile(File());

        LogCapture log;
        {
            PreferenceStore store(File());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
            ASSERT_TRUE(store.IsPersistent());
            ASSERT_EQ(store.RecoveredFrom(), Aside(1));
            EXPECT_EQ(ReadFile(Aside(1)), original);
            EXPECT_NE(ReadFile(File().string() + "-wal"), "stale log");
            EXPECT_FALSE(store.HasKey("anything"));
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
        }
        PreferenceStore reopened(File());
        EXPECT_FALSE(reopened.RecoveredFrom());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }

    // A second bad file goes beside the first; the first is never overwritten.
    WriteFile(File(), "garbage again");
    std::filesystem::remove(std::filesystem::path(File().string() + "-wal"));
    // The folder still holds the file set aside for the last fixture, so number 1 is taken and the
    // new one must become number 2.
    const std::string first = ReadFile(Aside(1));
    PreferenceStore store(File());
    EXPECT_EQ(store.RecoveredFrom(), Aside(2));
    EXPECT_EQ(ReadFile(Aside(1)), first);
    EXPECT_EQ(ReadFile(Aside(2)), "garbage again");
}

// Rows of a stored entry whose value does not read as its type tag, as SQL values, and why.
struct BadRow {
    const char* key;
    // Key, type tag and value, spelled and spaced just as AsideRows returns them, because the same
    // text is both inserted and compared; hence 1.0e+300 and not 1e300.
    const char* values;
    const char* why;
};
// Tag 0 stands for an int, 1 for a float and 2 for a text. 5000000000 is above the int limit of
// 2147483647, and 1.0e+300 is above the float limit of about 3.4e38.
const BadRow kBadRows[] = {
    {"level", R"('level', 0, '{"v":7}')", "an int tagged entry holding a text"},
    {"odd type", "'odd type', 7, 7", "the unknown type tag 7"},
    {"big", "'big', 0, 5000000000", "an int beyond the int range"},
    {"huge float", "'huge float', 1, 1.0e+300", "a float beyond the float range"},
    {"number as text", "'number as text', 2, 7", "a text tagged entry holding an integer"},
    {"text as float", "'text as float', 1, 'x'", "a float tagged entry holding a text"},
};

std::string BadRowsSql() {
    // The readable row comes first, so each bad row can be added with a leading comma, and it
    // shows that bad neighbours do not spoil a good entry.
    std::string sql = "INSERT INTO prefs VALUES ('good', 0, 1)";
    for (const BadRow& row : kBadRows) sql += std::string(", (") + row.values + ")";
    return sql + ";";
}

std::vector<std::string> BadRowsInKeyOrder() {
    std::vector<std::string> rows;
    for (const BadRow& row : kBadRows) rows.emplace_back(row.values);
    // The texts begin with the quoted key and no two keys share a first letter, so this order
    // matches the ORDER BY key in AsideRows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(PreferenceStoreTest, UnreadableEntriesAreKeptAsideByNameAndNoSaveOverwritesThem) {
    { PreferenceStore created(File()); }
    // The store opened and closed above has created the table. X'00' is a blob, so that row has no
    // text key to be reported by: it is counted in a warning and is not among the rows kept aside.
    Exec(BadRowsSql() + "INSERT INTO prefs VALUES (X'00', 2, 'blob key');");
    {
        LogCapture log;
        PreferenceStore store(File());
        EXPECT_FALSE(store.RecoveredFrom());
        EXPECT_EQ(store.GetInt("good"), 1);
        for (const BadRow& row : kBadRows) {
            EXPECT_FALSE(store.HasKey(row.key)) << row.key;
            EXPECT_TRUE(
                log.Contains(LogLevel::Error, fmt::format("\"{}\" cannot be read ({})", row.key, row.why)))
                << row.key;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 1 entries whose key is not a text"));
        // Reuses the key of a bad row; had that row stayed in place, this save would overwrite it.
        store.SetInt("level", 1);
        ASSERT_TRUE(store.Save());
    }
    // Kept exactly as found, beside the value the game wrote since.
    EXPECT_EQ(AsideRows(), BadRowsInKeyOrder());
    LogCapture log;
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("level"), 1);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0) << "each entry is reported once, when it is moved";
}

TEST_F(PreferenceStoreTest, EntriesThatCouldNotBeMovedAsideAtOpeningMoveBeforeTheFirstSaveWrites) {
    { PreferenceStore created(File()); }
    Exec(BadRowsSql());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // With the write lock held elsewhere, the store can read the rows while opening but cannot
    // move them. The move is then owed to the first save, which must do it before writing level,
    // or the old text under that key would be lost.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the next save moves them before it writes"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(AsideRows(), BadRowsInKeyOrder());
}

TEST_F(PreferenceStoreTest, AFailedSaveIsLoggedAndKeptPendingForTheNextSave) {
    PreferenceStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holds the write lock past the store's wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The clearing must stay pending along with b. If only b were tried again, the a saved earlier
    // as 1 would be back on reopening.
    store.SetInt("a", 2);
    store.DeleteAll();
    store.SetString("b", "kept");
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "stay pending"));
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetString("b"), "kept");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    PreferenceStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetString("b"), "kept");
}

TEST_F(PreferenceStoreTest, ADamagedFileGoesWithItsLogToTheFirstNameFreeForBoth) {
    const std::string wal = "-wal";
    // Number 1 is taken by a file and its log, by a log alone, or by a file alone. In all three
    // cases the pair must go to number 2, so that neither half overwrites something or is parted
    // from the other.
    const std::vector<std::vector<std::string>> taken = {
        {".unreadable-1", ".unreadable-1-wal"}, {".unreadable-1-wal"}, {".unreadable-1"}};
    for (const std::vector<std::string>& names : taken) {
        SCOPED_TRACE(names.back());
        std::filesystem::remove_all(dir_.Path());
        for (const std::string& name : names) WriteFile(File().string() + name, "earlier " + name);
        WriteFile(File(), std::string(4096, '\x5a'));
        WriteFile(File().string() + wal, "the damaged file's log");

        LogCapture log;
        PreferenceStore store(File());
        ASSERT_EQ(store.RecoveredFrom(), Aside(2));
        EXPECT_EQ(ReadFile(Aside(2)), std::string(4096, '\x5a'));
        // The log's new name is the moved file's name plus "-wal", so SQLite would still pair the
        // two.
        EXPECT_EQ(ReadFile(Aside(2).string() + wal), "the damaged file's log");
        for (const std::string& name : names) EXPECT_EQ(ReadFile(File().string() + name), "earlier " + name);
        EXPECT_TRUE(log.Contains(LogLevel::Error, Aside(2).string()));
        EXPECT_TRUE(store.IsPersistent());
    }
}

TEST_F(PreferenceStoreTest, AHealthyFileTheGameMayNotOpenIsLeftUntouched) {
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        const char* reason;
    };
    const uid_t nobody = 65534;
    const Case cases[] = {
        {"mode 000", getuid(), 0000, "Permission denied"},
        {"another user's private file", nobody, 0600, "Permission denied"},
        {"another user's file, readable", nobody, 0644, "may be read but not written"},
        {"read-only", getuid(), 0444, "may be read but not written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        {
            PreferenceStore store(File());
            store.SetInt("level", 7);
            ASSERT_TRUE(store.Save());
        }
        const std::string saved = ReadFile(File());
        // Giving a file to another user takes root rights, and root is not held back by mode bits.
        // The opening under test therefore runs inside the asAPlayer scope, where the permissions
        // have to count.
        ASSERT_EQ(chown(File().c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(chmod(File().c_str(), c.mode), 0);
        {
            testing_support::ScopedFilePermissions asAPlayer;
            LogCapture log;
            PreferenceStore store(File());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_FALSE(store.RecoveredFrom());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "left untouched"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
            store.SetInt("level", 1);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_FALSE(std::filesystem::exists(Aside(1)));
        // Gives access back before the comparison, which covers the file's bytes and not just the
        // one value.
        ASSERT_EQ(chmod(File().c_str(), 0600), 0);
        EXPECT_EQ(ReadFile(File()), saved);
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("level"), 7);
    }
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedLeavesAWorkingMemoryStore) {
    // A plain file stands where the path needs a folder, so no database can be created below it.
    WriteFile(dir_ / "not a folder", "x");
    LogCapture log;
    PreferenceStore store(dir_ / "not a folder" / "prefs.sqlite3");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not saved"));
    EXPECT_EQ(ReadFile(dir_ / "not a folder"), "x");
}

// ---- durability against real kills ----

template <typename Body>
pid_t ForkChild(Body body) {
    // The child leaves through _exit, which skips exit handlers and the destructors of objects on
    // its stack. Otherwise its copy of the fixture could clean up the folder that the parent still
    // needs. The parent gets the child's id, or -1 if the fork failed, which the callers check
    // before waiting.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

TEST_F(PreferenceStoreTest, AKillBeforeSavingLeavesExactlyTheSavedState) {
    const pid_t child = ForkChild([&] {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("s", "saved");
        store.SetFloat("gone", 1.0f);
        // A failed assertion in the child would not reach the parent's test result, so failure is
        // passed on as an exit code.
        if (!store.Save()) _exit(2);
        store.DeleteKey("gone");
        if (!store.Save()) _exit(2);
        store.SetInt("a", 10);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        store.SetString("s", "unsaved");
        // SIGKILL cannot be caught, so no destructor runs and the four changes since the second
        // save are lost with the process. The file must then show that save: gone deleted, a, b
        // and s as first written, and no c.
        raise(SIGKILL);
    });
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("s"), "saved");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, AKillDuringALargeSaveNeverLeavesItTorn) {
    // One generation is about 1 MB of values, 20000 times 48 dots plus the number, so a save lasts
    // long enough for a kill to land inside it.
    constexpr int kKeys = 20000;
    const std::string padding(48, '.');
    auto key = [](int i) { return "key-" + std::to_string(i); };

    for (int delayMs : {2, 9, 23, 41, 67}) {
        SCOPED_TRACE("kill after " + std::to_string(delayMs) + " ms");
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);

        // The child saves generation after generation of every key and reports each completed save.
        const pid_t child = ForkChild([&] {
            close(pipeFds[0]);
            PreferenceStore store(File());
            for (int generation = 0;; ++generation) {
                const std::string value = std::to_string(generation) + padding;
                for (int i = 0; i < kKeys; ++i) store.SetString(key(i), value);
                store.SetInt("generation", generation);
                if (!store.Save()) _exit(2);
                // Reports the generation only after Save has returned, so a number read by the
                // parent stands for a finished save. A write this small to a pipe is not split.
                if (write(pipeFds[1], &generation, sizeof generation) != sizeof generation) _exit(3);
            }
        });
        ASSERT_GT(child, 0);
        // The parent must drop its own writing end, or the draining loop below would wait forever
        // instead of seeing the end of the pipe once the child is dead.
        close(pipeFds[1]);
        int reported = -1;
        // Blocks until the first save is complete, so the file holds at least generation 0 before
        // the delay starts.
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        for (int next = 0; read(pipeFds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);)
            reported = next;
        close(pipeFds[0]);

        PreferenceStore store(File());
        const int generation = store.GetInt("generation", -1);
        // If the last report was 4, the file may hold 4, or 5 when the kill fell between the end
        // of the save and its report. An older number would mean that a finished save was lost.
        EXPECT_TRUE(generation == reported || generation == reported + 1)
            << "reopened at " << generation << ", last reported save " << reported;
        const std::string expected = std::to_string(generation) + padding;
        int torn = 0;
        // Each value begins with its generation, so a key left over from another save differs from
        // expected and is counted.
        for (int i = 0; i < kKeys; ++i) torn += store.GetString(key(i)) != expected ? 1 : 0;
        EXPECT_EQ(torn, 0);
    }
}

}  // namespace
}  // namespace eng
