/*
 * Forwards static preference calls to one process-wide store and decides when that store is
 * opened, flushed and replaced. The store starts in memory; Open swaps in one backed by a file and
 * replays the changes made so far, and Close swaps back to memory. AutoSave, driven by the
 * caller's clock, flushes changes after a delay. ScopedPrefsFolder runs the same steps against a
 * temporary folder.
 */
#include "engine/platform/player_prefs.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"

#include <stdlib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <system_error>

namespace eng {
namespace {

struct Facade {
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
    bool opened = false;
    bool warned = false;
    // Real time at which AutoSave first saw the current unsaved changes (or last failed to save them).
    std::optional<double> pendingSince;
};

Facade& State() {
    static Facade facade;
    return facade;
}

// Outlives the facade's reopening and resets: it belongs to the caller that set it.
void (*g_beforeSave)() = nullptr;

void BeforeSave() {
    if (g_beforeSave) g_beforeSave();
}

// The warning comes once per Facade: Close installs a new one and so arms it again, while
// ResetInMemory sets the flag to keep it quiet.
PreferenceStore& Active() {
    Facade& facade = State();
    if (!facade.opened && !facade.warned) {
        facade.warned = true;
        Log::Warning("PlayerPrefs: no preference store is open; values are kept in memory only");
    }
    return *facade.store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Active().SetInt(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Active().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Active().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Active().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Active().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Active().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Active().HasKey(key);
}
std::optional<PreferenceStore::Value> PlayerPrefs::Find(std::string_view key) {
    return Active().Find(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Active().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Active().DeleteAll();
}
// The hook runs first, so values it sets are part of this flush.
bool PlayerPrefs::Save() {
    BeforeSave();
    return Active().Save();
}

void PlayerPrefs::SetBeforeSave(void (*hook)()) {
    g_beforeSave = hook;
}

void PlayerPrefs::AutoSave(double realtimeSinceStartup) {
    Facade& facade = State();
    if (!facade.opened || !facade.store->IsPersistent() || !facade.store->HasUnsavedChanges() ||
        !std::isfinite(realtimeSinceStartup)) {
        facade.pendingSince.reset();
        return;
    }
    // The first frame that sees changes only starts the clock: seen at 10.0 with a delay of 1.0,
    // they are saved from 11.0 on. A time earlier than the stored one starts the wait afresh, as
    // the difference would be negative.
    if (!facade.pendingSince || realtimeSinceStartup < *facade.pendingSince) {
        facade.pendingSince = realtimeSinceStartup;
        return;
    }
    if (realtimeSinceStartup - *facade.pendingSince < kAutoSaveDelay) return;
    BeforeSave();
    if (facade.store->Save())
        facade.pendingSince.reset();
    else
        facade.pendingSince = realtimeSinceStartup;
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    Facade& facade = State();
    PreferenceStore::PendingChanges carried;
    if (facade.opened)
        facade.store->Save();
    else
        carried = facade.store->Pending();
    // The old store goes first, so its connection is closed before the new one opens what may be
    // the same file.
    facade.store.reset();
    facade.store = std::make_unique<PreferenceStore>(file);
    facade.opened = true;
    facade.pendingSince.reset();
    if (carried.cleared || !carried.changes.empty()) {
        Log::Format(LogLevel::Info, "PlayerPrefs: {} changes made before the store was opened are kept",
                    carried.changes.size());
        // Applied after loading, so carried changes win over the file's values; they stay unsaved
        // until the next flush.
        facade.store->Apply(carried);
    }
    return facade.store->IsPersistent();
}

bool PlayerPrefs::OpenInDataFolder() {
    return Open(Device::DataFolder() / kFileName);
}

void PlayerPrefs::Close() {
    Facade& facade = State();
    PreferenceStore::PendingChanges unsaved;
    // What the file refused stays in memory, so a later Open can still write it.
    if (facade.opened && !facade.store->Save()) unsaved = facade.store->Pending();
    facade = Facade{};
    facade.store->Apply(unsaved);
}

bool PlayerPrefs::IsOpen() {
    return State().opened;
}

// Unsaved changes are lost here, because destroying a store does not save it.
void PlayerPrefs::ResetInMemory() {
    Facade& facade = State();
    facade = Facade{};
    facade.warned = true;
}

PreferenceStore& PlayerPrefs::Store() {
    return Active();
}

ScopedPrefsFolder::ScopedPrefsFolder() {
    std::error_code error;
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "dairy-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Log::Format(LogLevel::Error, "ScopedPrefsFolder: cannot create {}", pattern);
        PlayerPrefs::ResetInMemory();
        return;
    }
    folder_ = pattern;
    // Close may keep changes it could not save in the memory store; the reset drops them, or Open
    // would carry them into the temporary store.
    PlayerPrefs::Close();
    PlayerPrefs::ResetInMemory();
    PlayerPrefs::Open(File());
}

ScopedPrefsFolder::~ScopedPrefsFolder() {
    // The file must be closed before its folder is removed.
    PlayerPrefs::Close();
    PlayerPrefs::ResetInMemory();
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

}  // namespace eng
