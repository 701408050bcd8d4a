#pragma once
// The game's preference facade: static calls over the current PreferenceStore.
//
// The engine opens the store in the data folder at start-up; until then (and after Close) the facade keeps
// values in memory only and says so once in the log. Changes made before Open are carried into the opened
// store. Main thread only.

#include "engine/platform/preference_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // Unsaved changes are written by AutoSave once they are this old (seconds of real time).
    static constexpr double kAutoSaveDelay = 1.0;

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    // The value under the key whatever its type; none when absent.
    static std::optional<PreferenceStore::Value> Find(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // True when every change is in the file (false while the facade is in memory only).
    static bool Save();
    // Runs right before every flush of Save and AutoSave, so that a caller that keeps values in memory can
    // add them to the same transaction. One hook; a later call replaces it, null removes it.
    static void SetBeforeSave(void (*hook)());
    // Called every frame: saves when there are changes at least kAutoSaveDelay old; after a failed save it
    // waits the same delay before trying again.
    static void AutoSave(double realtimeSinceStartup);

    // Saves and closes the current store, then opens `file` (see PreferenceStore). True when the new store
    // is backed by a file.
    static bool Open(const std::filesystem::path& file);
    // Open(Device::DataFolder() / kFileName): where the game keeps its preferences.
    static bool OpenInDataFolder();
    // Saves and closes; the facade is in memory only afterwards.
    static void Close();
    static bool IsOpen();
    // Drops everything and starts a fresh in-memory store without the warning (tests, tools).
    static void ResetInMemory();

    static PreferenceStore& Store();
};

// Points the facade at a fresh store in a new temporary folder for its lifetime; removes the folder after.
class ScopedPrefsFolder {
public:
    ScopedPrefsFolder();
    ~ScopedPrefsFolder();
    ScopedPrefsFolder(const ScopedPrefsFolder&) = delete;
    ScopedPrefsFolder& operator=(const ScopedPrefsFolder&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File() const { return folder_ / PlayerPrefs::kFileName; }

private:
    std::filesystem::path folder_;
};

}  // namespace eng
