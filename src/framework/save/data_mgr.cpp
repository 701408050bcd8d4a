/*
 * Keeps one world's saved values in three in-memory maps and moves them between there and the
 * preference store as JSON text. The first access through gd() or LT() runs Load, which fills the
 * maps, then builds the configuration root, the language table, the switches and the missions, in
 * that order. Getters and setters work on the maps, and the list and dictionary methods pack their
 * content into one text in the text map. Changes reach the preference store through Save, through
 * WriteStringEntry or through the hook that runs before a flush. The loaded world id ties the maps
 * to their entries, and the two flags below stop Load and Save from re-entering themselves.
 */
#include "framework/save/data_mgr.h"

#include "engine/platform/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/config/language_text_data.h"
#include "publisher/abtest/ab_test.h"

// Set only after the root's Init has reported success, so a non-null GD means a complete
// configuration. WriteBeforeFlush relies on this too.
std::unique_ptr<GameData> DataMgr::GD;
std::unique_ptr<LanguageTextData> DataMgr::languageText;

namespace {

// Set while Load runs, so that a nested access does not start a second load.
bool g_inLoad = false;
// Set while Save flushes the entries it has just written.
bool g_inSave = false;

// "data_int" and world 3 give "data_int3".
std::string EntryKey(const std::string& prefix, int worldId) {
    return prefix + std::to_string(worldId);
}

// Non-finite floats have no JSON number; they are kept as these texts.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// JSON numbers cannot express NaN or the infinities, so these go out as texts that the float
// ReadValue turns back. The sign test is needed because isinf is true for both infinities.
nlohmann::ordered_json FloatValue(float value) {
    if (std::isnan(value)) return std::string(kNaN);
    if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kNegativeInfinity);
    return eng::json_detail::FloatForJson(value);
}

// Unsigned numbers are tested first because the library's is_number_integer is true for them as
// well. Read as a signed 64-bit number, 18446744073709551615 would become -1 and pass the range
// check. A number with a fraction part such as 3.0 is a float to the parser and is refused, not
// rounded.
bool ReadValue(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto number = j.get<std::uint64_t>();
        if (!std::in_range<int>(number)) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto number = j.get<std::int64_t>();
    if (!std::in_range<int>(number)) return false;
    out = static_cast<int>(number);
    return true;
}

// The three special texts must match exactly, including case; another text makes the pair
// unreadable.
bool ReadValue(const nlohmann::json& j, float& out) {
    if (j.is_number()) return eng::json_detail::FloatFromJson(j.get<double>(), out);
    if (!j.is_string()) return false;
    const std::string& text = j.get_ref<const std::string&>();
    if (text == kNaN) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (text == kInfinity) {
        out = std::numeric_limits<float>::infinity();
    } else if (text == kNegativeInfinity) {
        out = -std::numeric_limits<float>::infinity();
    } else {
        return false;
    }
    return true;
}

// Numbers are not converted to text: a 5 stored in the text map is refused.
bool ReadValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Reads a stored map: an object with "keys" and "values" arrays of equal length. A pair whose key is no text,
// whose value is not of the map's type or whose key came before is set aside in `skipped` (when given), the
// others are read. Returns the reason when the text is not such a document at all.
template <typename T>
std::optional<std::string> ParseEntry(std::string_view text, DataMgr::Dictionary<T>& out,
                                      std::vector<DataMgr::UnreadablePair>* skipped) {
    std::string error;
    std::optional<nlohmann::json> parsed = eng::Json::ParseText(text, error);
    if (!parsed) return "not JSON: " + error;
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) return std::string("not a JSON object");
    auto keys = document.find("keys");
    auto values = document.find("values");
    if (keys == document.end() || !keys->is_array()) return std::string("no \"keys\" array");
    if (values == document.end() || !values->is_array()) return std::string("no \"values\" array");
    // Keys and values belong together by index alone. With unequal lengths nothing tells which
    // element is missing, so the whole entry is refused instead of pairing values with the wrong
    // keys.
    if (keys->size() != values->size())
        return fmt::format("{} keys but {} values", keys->size(), values->size());
    // Pairs are collected in locals and moved out at the end, so an early return or an exception
    // on the way leaves the caller's map as it was.
    DataMgr::Dictionary<T> map;
    std::vector<DataMgr::UnreadablePair> aside;
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& key = (*keys)[i];
        const nlohmann::json& stored = (*values)[i];
        // Wraps the pair as an entry of its own, for example {"keys":["gold"],"values":["x"]}, so
        // the kept text has the same shape as a full entry. It copies from the parsed document, so
        // it still holds the original value after `value` has been moved from.
        auto setAside = [&](std::string reason) {
            nlohmann::ordered_json pair = nlohmann::ordered_json::object();
            pair["keys"] = nlohmann::ordered_json::array();
            pair["keys"].push_back(nlohmann::ordered_json(key));
            pair["values"] = nlohmann::ordered_json::array();
            pair["values"].push_back(nlohmann::ordered_json(stored));
            // A key that is no text is named by its JSON: the number 5 becomes "5".
            aside.push_back({key.is_string() ? key.get<std::string>() : key.dump(),
                             eng::json_detail::Dump(pair), std::move(reason)});
        };
        if (!key.is_string()) {
            setAside(fmt::format("key {} is not a text", i));
            continue;
        }
        T value{};
        if (!ReadValue(stored, value)) {
            setAside(fmt::format("value {} has the wrong type or is out of range", i));
            continue;
        }
        // emplace does not replace an existing key, so the first of two equal keys wins and the
        // later pair is set aside.
        if (!map.emplace(key.get<std::string>(), std::move(value)).second)
            setAside(fmt::format("key {} appears twice", i));
    }
    out = std::move(map);
    if (skipped) *skipped = std::move(aside);
    return std::nullopt;
}

// Any failure, whatever throws it, is a reason to keep the entry aside: an entry that stops every world load
// would make the save unplayable.
template <typename T>
std::optional<std::string> ReadEntryText(std::string_view text, DataMgr::Dictionary<T>& out,
                                         std::vector<DataMgr::UnreadablePair>* skipped) {
    try {
        return ParseEntry(text, out, skipped);
    } catch (const std::exception& error) {
        return fmt::format("read failed: {}", error.what());
    }
}

// The keys' text of the last entry of a type written. Every autosave writes the whole maps, whose keys
// rarely change while their values do: escaping the keys again each time was most of the work.
struct KeysText {
    // In map order, which is the order of the elements in `text`. The initial "[]" matches the
    // empty list, so an empty map is answered correctly before anything was cached.
    std::vector<std::string> keys;
    std::string text = "[]";
};

// Each value type has its own cache, so writing the int, float and text maps in turn does not push
// each other's keys out. The returned reference points into that cache and its text changes when a
// map of the same type with other keys is written.
template <typename T>
const std::string& KeysTextOf(const DataMgr::Dictionary<T>& map) {
    thread_local KeysText kept;
    // The sizes are compared first because std::equal is given no end for the cached keys and
    // would read past them when the map is longer.
    const bool same =
        kept.keys.size() == map.size() &&
        std::equal(map.begin(), map.end(), kept.keys.begin(),
                   [](const auto& entry, const std::string& key) { return entry.first == key; });
    if (same) return kept.text;
    kept.keys.clear();
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& entry : map) {
        kept.keys.push_back(entry.first);
        keys.push_back(entry.first);
    }
    kept.text = eng::json_detail::Dump(keys);
    return kept.text;
}

// The text of {"keys": [...], "values": [...]}, as the document's own dump writes it.
template <typename T, typename ToValue>
std::string WriteEntry(const DataMgr::Dictionary<T>& map, ToValue toValue) {
    // Values are gathered in the same map order as the keys, which is what pairs them up again on
    // reading. The map must not change between the two steps.
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& entry : map) values.push_back(toValue(entry.second));
    const std::string& keys = KeysTextOf(map);
    const std::string valuesText = eng::json_detail::Dump(values);
    std::string text;
    // The fixed parts take 8, 10 and 1 characters, 19 in all, so the 20 covers them without
    // another allocation.
    text.reserve(keys.size() + valuesText.size() + 20);
    text += "{\"keys\":";
    text += keys;
    text += ",\"values\":";
    text += valuesText;
    text += '}';
    return text;
}

// Empty parts are kept: "5;;7" gives "5", "" and "7", and "5;" ends with an empty part. An empty
// text gives one empty part, not an empty list, so callers that want none must check first.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The whole text must be one int. from_chars stops at the first character it cannot use, so "12a"
// is caught by end != last. It also refuses a leading space or plus sign, and 3000000000 fails as
// out of range.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// The inverse of Split for m_strSplit: 3, 5 and 8 give "3;5;8". Elements are not escaped, so a
// text element must not contain ';' or it reads back as two.
template <typename T>
std::string JoinList(const std::vector<T>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += DataMgr::m_strSplit;
        if constexpr (std::is_same_v<T, std::string>)
            text += values[i];
        else
            text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

// ---- loading ----

std::optional<int> DataMgr::SceneWorldId() {
    if (MainMgr* main = MainMgr::Instance()) return main->worldID;
    return std::nullopt;
}

// Falls back to world 1 so that callers get a usable id. Load and Save use SceneWorldId instead,
// because a guessed world would read or write the wrong entries.
int DataMgr::CurrentWorldId() {
    if (std::optional<int> world = SceneWorldId()) return *world;
    eng::Log::Error("DataMgr: the scene has no MainMgr, so it has no world id; world 1 is assumed");
    return 1;
}

// During a load the unfinished root is handed out, and null before that root exists. After a
// failed load the flag prevents a new attempt on every access. A scene without a MainMgr does not
// set the flag, so a later access tries again.
GameData* DataMgr::gd() {
    if (GD) return GD.get();
    if (m_pLoading) return m_pLoading;
    if (!m_bLoadFailed && !g_inLoad) Load();
    if (GD) return GD.get();
    return m_pLoading;
}

// Load returns at once while GD is set or a load has failed, so a table that could not be read
// then stays null until DataRelease allows another load. Code running inside the root's Init can
// get null as well, because the table is read after the root.
LanguageTextData* DataMgr::LT() {
    if (!languageText) Load();
    return languageText.get();
}

void DataMgr::Load() {
    if (GD || m_bLoadFailed || g_inLoad) return;
    const std::optional<int> world = SceneWorldId();
    if (!world) {
        eng::Log::Error("DataMgr: the scene has no MainMgr, so there is no world to load; nothing is loaded");
        return;
    }
    // Stays set to the end of Load, so that gd(), called by the root's Init, the switches or the
    // missions, cannot start a second load and clear the maps in between.
    g_inLoad = true;
    eng::Log::Info("加载游戏数据！！");
    // The maps come first so that whatever runs later in the load already reads this world's
    // values.
    LoadMaps(*world);
    // Whatever the device gets, it gets the save store of the same moment with it: a station's goods and
    // the payment for them are never split by a kill.
    eng::PlayerPrefs::SetBeforeSave(&DataMgr::WriteBeforeFlush);

    if (std::optional<GameData> read = ReadObject<GameData>(gameDataPath)) {
        // The root is on the heap before Init so that its address does not change when it moves
        // into GD: a pointer taken through gd() during Init stays valid. If Init reports failure,
        // the root is destroyed at the end of this block and such pointers must not be kept.
        auto root = std::make_unique<GameData>(std::move(*read));
        // Whatever asks for the root during its own Init gets this one and does not load again.
        m_pLoading = root.get();
        const bool complete = root->Init(*world);
        m_pLoading = nullptr;
        if (complete) GD = std::move(root);
    }
    if (!GD) {
        // The maps stay filled after a failure, but WriteBeforeFlush does nothing without GD, so
        // only an explicit Save or WriteStringEntry writes them.
        m_bLoadFailed = true;
        eng::Log::Format(eng::LogLevel::Error,
                         "DataMgr: the configuration of world {} could not be loaded; the game has no "
                         "configuration until the next world load",
                         *world);
    }

    if (std::optional<LanguageTextData> table = ReadObject<LanguageTextData>(languageTextPath))
        languageText = std::make_unique<LanguageTextData>(std::move(*table));
    // The switches rewrite the configuration, so they need one.
    if (GD) ABTest::Init();
    // Runs even when the configuration failed; gd() then returns null, since the load flag and the
    // failure flag are both set.
    if (MissionMgr* missions = MissionMgr::Instance()) missions->InitMissions(*world);
    g_inLoad = false;
}

// Expects GD to be null, which Load ensures. The old world's values are dropped first, because
// ReadEntry leaves the map untouched on failure and they would otherwise pass as values of the new
// world.
void DataMgr::LoadMaps(int worldId) {
    keyValueIntDic.clear();
    keyValueStrDic.clear();
    keyValueFloatDic.clear();
    m_loadedWorld = worldId;

    auto load = [&](const std::string& prefix, auto& map) {
        const std::string entry = EntryKey(prefix, worldId);
        const std::string text = eng::PlayerPrefs::GetString(entry, "");
        // A missing entry and an empty one both mean a world without saved values; the map stays
        // empty and nothing is reported.
        if (text.empty()) return;
        std::vector<UnreadablePair> skipped;
        if (std::optional<std::string> reason = ReadEntry(text, map, &skipped)) {
            KeepUnreadable(entry, text, *reason);
            return;
        }
        // One bad pair must not cost the world its other values: only that pair is kept aside.
        for (const UnreadablePair& pair : skipped) {
            const std::string backup = KeepAside(entry + "." + pair.key + kBackupSuffix, pair.text);
            eng::Log::Format(eng::LogLevel::Error,
                             "DataMgr: the value of \"{}\" in the save entry \"{}\" cannot be read ({}); the "
                             "pair is kept under \"{}\" and the key reads as unset",
                             pair.key, entry, pair.reason, backup);
        }
        // Puts the backups on the device before a later save replaces the entry. The hook that
        // this flush may trigger writes nothing, because GD is still null. Otherwise maps not yet
        // loaded, still empty here, would overwrite their entries.
        if (!skipped.empty()) eng::PlayerPrefs::Save();
    };
    load(DATA_INT, keyValueIntDic);
    load(DATA_STRING, keyValueStrDic);
    load(DATA_FLOAT, keyValueFloatDic);
}

std::string DataMgr::KeepAside(const std::string& backupKey, const std::string& text) {
    // Never overwrite an earlier backup: take the first free key (or the one that already holds this text).
    std::string backup = backupKey;
    // Tries the key itself, then the key with "2", "3" and so on. Stopping at a key with the same
    // text means that loading the same damaged entry again does not add another copy.
    for (int n = 2; eng::PlayerPrefs::HasKey(backup) && eng::PlayerPrefs::GetString(backup) != text; ++n)
        backup = backupKey + std::to_string(n);
    eng::PlayerPrefs::SetString(backup, text);
    return backup;
}

void DataMgr::KeepUnreadable(const std::string& entry, const std::string& text, std::string_view reason) {
    const std::string backup = KeepAside(entry + kBackupSuffix, text);
    // Flushed right away, since the entry itself is overwritten by the next Save.
    eng::PlayerPrefs::Save();
    eng::Log::Format(eng::LogLevel::Error,
                     "DataMgr: the save entry \"{}\" cannot be read ({}); its text is kept under \"{}\" and "
                     "these values start empty",
                     entry, reason, backup);
}

// The overloads fix the value type by the type of `out`, which lets the templates stay private to
// this unit.
std::optional<std::string> DataMgr::ReadEntry(std::string_view text, Dictionary<int>& out,
                                              std::vector<UnreadablePair>* skipped) {
    return ReadEntryText(text, out, skipped);
}

std::optional<std::string> DataMgr::ReadEntry(std::string_view text, Dictionary<float>& out,
                                              std::vector<UnreadablePair>* skipped) {
    return ReadEntryText(text, out, skipped);
}

std::optional<std::string> DataMgr::ReadEntry(std::string_view text, Dictionary<std::string>& out,
                                              std::vector<UnreadablePair>* skipped) {
    return ReadEntryText(text, out, skipped);
}

// ---- saving ----

std::string DataMgr::ToJson(const Dictionary<int>& map) {
    return WriteEntry(map, [](int value) { return nlohmann::ordered_json(value); });
}

// Goes through FloatValue so that NaN and the infinities survive a save and load.
std::string DataMgr::ToJson(const Dictionary<float>& map) {
    return WriteEntry(map, FloatValue);
}

std::string DataMgr::ToJson(const Dictionary<std::string>& map) {
    return WriteEntry(map, [](const std::string& value) { return nlohmann::ordered_json(value); });
}

// Needs a loaded world but not GD, so the maps can still be saved after DataRelease.
void DataMgr::Save() {
    if (!m_loadedWorld) {
        // Writing the empty maps now would wipe the world's save on the device.
        eng::Log::Error("DataMgr: Save before any world was loaded; the device's save is left as it is");
        return;
    }
    const std::optional<int> scene = SceneWorldId();
    // A scene without a MainMgr does not block the save: the maps still belong to m_loadedWorld
    // and are written under that id. Only a scene that names a different world does.
    if (scene && *scene != *m_loadedWorld) {
        eng::Log::Format(eng::LogLevel::Error,
                         "DataMgr: the values in memory belong to world {}, the scene is world {}; not saved",
                         *m_loadedWorld, *scene);
        return;
    }
    const int world = *m_loadedWorld;
    eng::PlayerPrefs::SetString(EntryKey(DATA_INT, world), ToJson(keyValueIntDic));
    eng::PlayerPrefs::SetString(EntryKey(DATA_FLOAT, world), ToJson(keyValueFloatDic));
    eng::PlayerPrefs::SetString(EntryKey(DATA_STRING, world), ToJson(keyValueStrDic));
    // The three entries are up to date at this point; without the flag the hook would turn every
    // map into text a second time.
    g_inSave = true;
    eng::PlayerPrefs::Save();
    g_inSave = false;
}

// Stricter than Save: the scene must have a MainMgr, because an empty optional never equals the
// loaded world. The GD test also keeps it quiet while Load is still filling the maps.
void DataMgr::WriteBeforeFlush() {
    // Only a loaded world in its own scene; a scene's teardown writes after its last save are dropped.
    if (g_inSave || !GD || !m_loadedWorld || SceneWorldId() != m_loadedWorld) return;
    const int world = *m_loadedWorld;
    auto write = [world](const std::string& prefix, const auto& map) {
        const std::string entry = EntryKey(prefix, world);
        // A wiped world's entries stay deleted.
        if (map.empty() && !eng::PlayerPrefs::HasKey(entry)) return;
        // An empty map whose entry exists is still written, so that values removed from memory
        // also disappear from the stored entry.
        eng::PlayerPrefs::SetString(entry, ToJson(map));
    };
    write(DATA_INT, keyValueIntDic);
    write(DATA_FLOAT, keyValueFloatDic);
    write(DATA_STRING, keyValueStrDic);
}

// Writes the text map alone, but the flush runs the hook, which brings the int and float maps
// along when its conditions hold. The caller passes the loaded world's id, since the maps hold
// that world's values.
void DataMgr::WriteStringEntry(int worldId) {
    eng::PlayerPrefs::SetString(EntryKey(DATA_STRING, worldId), ToJson(keyValueStrDic));
    eng::PlayerPrefs::Save();
}

// Clearing the failure flag is what permits a new attempt after a failed load. The language table
// stays in place until a later load reads a new one.
void DataMgr::DataRelease() {
    GD.reset();
    m_bLoadFailed = false;
}

// ---- values ----

namespace {

// A missing key is inserted with the default, so the first default asked for wins: after a read of
// "x" with 5, a read with 7 still gives 5. The reference points into the map and ends with the
// entry, which is why the getters return copies.
template <typename T, typename D>
const T& GetOrStore(DataMgr::Dictionary<T>& map, std::string_view key, D&& defaultValue) {
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::string(key), T(std::forward<D>(defaultValue))).first;
    return it->second;
}

// The lookup takes the string_view as it is, thanks to the map's transparent comparison; a
// std::string key is built only for a new entry.
template <typename T, typename V>
void Store(DataMgr::Dictionary<T>& map, std::string_view key, V&& value) {
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(std::string(key), T(std::forward<V>(value)));
    else
        it->second = T(std::forward<V>(value));
}

}  // namespace

// With isOverall the value is shared by all worlds and the maps are bypassed, so the default is
// not added to them.
int DataMgr::GetInt(std::string_view key, int defaultValue, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::GetInt(key, defaultValue);
    return GetOrStore(keyValueIntDic, key, defaultValue);
}

float DataMgr::GetFloat(std::string_view key, float defaultValue, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::GetFloat(key, defaultValue);
    return GetOrStore(keyValueFloatDic, key, defaultValue);
}

std::string DataMgr::GetString(std::string_view key, std::string_view defaultValue, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::GetString(key, defaultValue);
    return GetOrStore(keyValueStrDic, key, defaultValue);
}

void DataMgr::SetInt(std::string_view key, int value, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::SetInt(key, value);
    Store(keyValueIntDic, key, value);
}

void DataMgr::SetFloat(std::string_view key, float value, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::SetFloat(key, value);
    Store(keyValueFloatDic, key, value);
}

void DataMgr::SetString(std::string_view key, std::string_view value, bool isOverall) {
    if (isOverall) return eng::PlayerPrefs::SetString(key, value);
    Store(keyValueStrDic, key, value);
}

// ---- lists ----

std::vector<int> DataMgr::GetArrayByStr(std::string_view key, const std::vector<int>& defaultValue) {
    auto it = keyValueStrDic.find(key);
    if (it != keyValueStrDic.end()) {
        std::vector<int> values;
        // An empty text is an empty list. Without this check Split would give one empty part, read
        // as 0.
        if (it->second.empty()) return values;
        bool unreadable = false;
        for (const std::string& part : Split(it->second, m_strSplit)) {
            const std::optional<int> value = ParseInt(part);
            unreadable = unreadable || !value;
            // A bad part becomes 0 instead of being left out, so the others keep their index:
            // "3;x;5" reads as 3, 0, 5.
            values.push_back(value.value_or(0));
        }
        if (unreadable)
            eng::Log::Format(
                eng::LogLevel::Error,
                "DataMgr: the list under \"{}\" is \"{}\"; its parts that are no whole number read "
                "as 0",
                key, it->second);
        return values;
    }
    // An empty default is not stored, so the key stays absent and a later call may still supply
    // another default.
    if (defaultValue.empty()) return defaultValue;
    // The same outcome as storing the first element and appending the others one by one.
    Store(keyValueStrDic, key, JoinList(defaultValue));
    // Appending through AddValueToArrayStr writes to the device, storing a first element does not.
    // So a default of one element waits in memory for the next save, and two or more are written
    // at once.
    if (defaultValue.size() > 1 && m_loadedWorld) WriteStringEntry(*m_loadedWorld);
    return defaultValue;
}

std::vector<int> DataMgr::GetListByStr(std::string_view key, const std::vector<int>& defaultValue) {
    return GetArrayByStr(key, defaultValue);
}

std::vector<std::string> DataMgr::GetArrayStr(std::string_view key,
                                              const std::vector<std::string>& defaultValue) {
    auto it = keyValueStrDic.find(key);
    // Unlike the int version, a stored empty text gives a list with one empty string.
    if (it != keyValueStrDic.end()) return Split(it->second, m_strSplit);
    if (defaultValue.empty()) return defaultValue;
    Store(keyValueStrDic, key, JoinList(defaultValue));
    if (defaultValue.size() > 1 && m_loadedWorld) WriteStringEntry(*m_loadedWorld);
    return defaultValue;
}

// An empty array returns before the write, so the removal is in memory only until the next save or
// flush.
void DataMgr::SetArray(std::string_view key, const std::vector<int>& array) {
    auto it = keyValueStrDic.find(key);
    if (it != keyValueStrDic.end()) keyValueStrDic.erase(it);
    if (array.empty()) return;
    Store(keyValueStrDic, key, JoinList(array));
    if (m_loadedWorld) WriteStringEntry(*m_loadedWorld);
}

// The value is not escaped: appending "4;5" adds two elements. The result is true even when no
// world is loaded and only memory changed.
bool DataMgr::AddValueToArrayStr(std::string_view key, std::string_view value) {
    auto it = keyValueStrDic.find(key);
    if (it != keyValueStrDic.end()) {
        it->second += m_strSplit;
        it->second += value;
    } else {
        keyValueStrDic.emplace(std::string(key), std::string(value));
    }
    if (m_loadedWorld)
        WriteStringEntry(*m_loadedWorld);
    else
        eng::Log::Error("DataMgr: no world is loaded; the list stays in memory only");
    return true;
}

// "a|1;b|2" gives a = 1 and b = 2. For a repeated name the last readable value wins, and pieces
// after the second are ignored. An empty stored text clears `dic` and still returns true, because
// the key exists.
bool DataMgr::GetDic(std::string_view key, std::map<std::string, int>& dic) {
    auto it = keyValueStrDic.find(key);
    if (it == keyValueStrDic.end()) return false;
    dic.clear();
    for (const std::string& part : Split(it->second, m_strSplit)) {
        const std::vector<std::string> pieces = Split(part, m_strKeyValue);
        // A part without '|' is passed over without a log; this also covers the empty part that
        // Split gives for an empty text.
        if (pieces.size() < 2) continue;
        if (std::optional<int> value = ParseInt(pieces[1])) {
            dic[pieces[0]] = *value;
        } else {
            eng::Log::Format(eng::LogLevel::Error,
                             "DataMgr: \"{}\" in the map under \"{}\" has no whole value", part, key);
        }
    }
    return true;
}

void DataMgr::SetDic(std::string_view key, const std::map<std::string, int>& dic) {
    if (dic.empty()) return;
    std::string text;
    for (const auto& [name, value] : dic) {
        // An empty text marks the first pair reliably, since each pair adds at least '|' and a
        // digit even when its name is empty.
        if (!text.empty()) text += m_strSplit;
        text += name;
        text += m_strKeyValue;
        text += std::to_string(value);
    }
    // Changes memory only, unlike SetArray. Names must contain neither '|' nor ';', or GetDic
    // splits them in the wrong place.
    Store(keyValueStrDic, key, std::move(text));
}

// ---- clearing ----

void DataMgr::ClearData(std::string_view key) {
    // Does not flush, so the stored world entries still contain the key until the maps are next
    // written.
    eng::PlayerPrefs::DeleteKey(key);
    if (auto it = keyValueIntDic.find(key); it != keyValueIntDic.end()) keyValueIntDic.erase(it);
    if (auto it = keyValueFloatDic.find(key); it != keyValueFloatDic.end()) keyValueFloatDic.erase(it);
    if (auto it = keyValueStrDic.find(key); it != keyValueStrDic.end()) keyValueStrDic.erase(it);
}

void DataMgr::Clear() {
    ClearSceneSave(CurrentWorldId());
}

void DataMgr::ClearSceneSave(int worldId) {
    // Before any load m_loadedWorld is empty and equals no id, so only the stored entries are
    // deleted. The maps must be emptied before the flush below: its hook would write full maps
    // back, but it skips an empty map whose entry is gone.
    if (m_loadedWorld == worldId) {
        keyValueIntDic.clear();
        keyValueFloatDic.clear();
        keyValueStrDic.clear();
    }
    eng::PlayerPrefs::DeleteKey(EntryKey(DATA_INT, worldId));
    eng::PlayerPrefs::DeleteKey(EntryKey(DATA_FLOAT, worldId));
    eng::PlayerPrefs::DeleteKey(EntryKey(DATA_STRING, worldId));
    // A wiped world must stay wiped even if the game is killed right after.
    eng::PlayerPrefs::Save();
}

// Leaves the preference store and the registered flush hook alone; the hook does nothing while GD
// and the loaded world are unset.
void DataMgr::ResetForTests() {
    GD.reset();
    languageText.reset();
    m_pLoading = nullptr;
    m_bLoadFailed = false;
    m_loadedWorld.reset();
    g_inLoad = false;
    keyValueIntDic.clear();
    keyValueFloatDic.clear();
    keyValueStrDic.clear();
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(TransformDictionaryInt, keys, values)
ENG_JSON_DEFINE(TransformDictionaryFloat, keys, values)
ENG_JSON_DEFINE(TransformDictionaryStr, keys, values)
