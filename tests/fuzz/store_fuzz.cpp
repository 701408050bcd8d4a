// The preference store's file: either the input's bytes as the file itself, or rows of any type tag and
// value written into a healthy store. Whatever it finds, the store opens, reads and saves without losing a
// row: an unreadable one ends up in the aside table.

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/preference_store.h"
#include "fuzz_support.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // In memory where there is such a file system: every open and save syncs, and a disk makes that slow.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "dairy-fuzz-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        return std::filesystem::path(pattern);
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return true;
    }();
    (void)cleanup;
    return folder;
}

long long Count(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    long long n = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
        n = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return n;
}

// Rows from the input: [tag][kind][length][bytes]..., each value bound as an integer, a real, a text, a blob
// or null, under a key of its own.
void WriteRows(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    { eng::PreferenceStore created(file); }
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", -1, &insert, nullptr);
    std::size_t at = 0;
    for (int row = 0; at + 3 <= size; ++row) {
        const int tag = static_cast<std::int8_t>(data[at]);
        const int kind = data[at + 1] % 5;
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        const char* bytes = reinterpret_cast<const char*>(data + at + 3);
        at += 3 + length;
        const std::string key = "k" + std::to_string(row % 8);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, tag);
        std::int64_t number = 0;
        std::memcpy(&number, bytes, std::min<std::size_t>(length, sizeof number));
        double real = 0;
        std::memcpy(&real, bytes, std::min<std::size_t>(length, sizeof real));
        switch (kind) {
            case 0:
                sqlite3_bind_int64(insert, 3, number);
                break;
            case 1:
                sqlite3_bind_double(insert, 3, real);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::filesystem::path file = Folder() / "prefs.sqlite3";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
        std::filesystem::remove(entry, ignored);
    const bool rows = data[0] % 2 == 0;
    if (rows) {
        WriteRows(file, data + 1, size - 1);
    } else {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const long long before = rows ? Count(file, "SELECT count(*) FROM prefs") : 0;
    {
        eng::PreferenceStore store(file);
        for (int i = 0; i < 8; ++i) {
            const std::string key = "k" + std::to_string(i);
            store.GetInt(key);
            store.GetFloat(key);
            store.GetString(key);
        }
        store.SetInt("k0", 1);
        store.Save();
    }
    if (rows) {
        // Every row is still somewhere: read, written again, or kept aside.
        const long long live = Count(file, "SELECT count(*) FROM prefs");
        const long long aside = Count(file, "SELECT count(*) FROM prefs_unreadable");
        fuzz::Check(live + std::max(aside, 0LL) >= before);
    }
    return 0;
}
