#pragma once
// The save store of the current world and the holder of the configuration root.
//
// Three maps (ints, floats, texts by key) are filled from the preference entries "data_int", "data_float" and
// "data_string" + world id when the world is loaded, and written back as {"keys":[...],"values":[...]} by
// Save and before every flush of the preference store. A pair that does not read is kept aside on its own
// ("data_int1.<key>_unreadable"); the others load. A read of a missing key stores the caller's default, so
// everything ever read is saved afterwards.
// The world id is the scene's MainMgr::worldID; a scene without a MainMgr has none, and loading is refused
// there. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json_binding.h"

class GameData;
struct LanguageTextData;

// One map as two parallel lists, as stored.
struct TransformDictionaryInt {
    std::vector<std::string> keys;
    std::vector<int> values;
};
ENG_JSON_DECLARE(TransformDictionaryInt);

struct TransformDictionaryFloat {
    std::vector<std::string> keys;
    std::vector<float> values;
};
ENG_JSON_DECLARE(TransformDictionaryFloat);

struct TransformDictionaryStr {
    std::vector<std::string> keys;
    std::vector<std::string> values;
};
ENG_JSON_DECLARE(TransformDictionaryStr);

class DataMgr {
public:
    template <typename T>
    using Dictionary = std::map<std::string, T, std::less<>>;

    static inline const std::string DATA_INT = "data_int";
    static inline const std::string DATA_STRING = "data_string";
    static inline const std::string DATA_FLOAT = "data_float";
    // An entry that cannot be read is kept under its own key followed by this (and a number from the second
    // one on), so that the next save cannot overwrite it.
    static inline const std::string kBackupSuffix = "_unreadable";
    static constexpr char m_strKeyValue = '|';
    static constexpr char m_strSplit = ';';
    static inline const std::string gameDataPath = "GameData/game_data";
    static inline const std::string languageTextPath = "GameData/Language_Text";

    // The current world's values. Pairs are saved in key order.
    static inline Dictionary<std::string> keyValueStrDic;
    static inline Dictionary<int> keyValueIntDic;
    static inline Dictionary<float> keyValueFloatDic;

    // The configuration root, loading the world first when nothing is loaded. Null when the scene has no
    // MainMgr or the configuration could not be loaded (reported once; the next DataRelease allows a retry).
    // While the load runs, the root being built.
    static GameData* gd();
    // The language key table, loading first when it is missing; null when it cannot be read.
    static LanguageTextData* LT();
    static bool IsLoaded() { return GD != nullptr; }

    // Loads the current world's save maps and configuration (only while nothing is loaded).
    static void Load();
    // Writes the three maps of the world they were loaded for and flushes the preference store.
    static void Save();
    // Drops the configuration so that the next access loads again; the maps stay until then.
    static void DataRelease();

    // Reads a configuration file (resource path); nullopt when it is missing or does not read (logged). The
    // unit that calls it includes engine/platform/json.h.
    template <typename T>
    static std::optional<T> ReadObject(std::string_view filename) {
        return eng::JsonIo<T>::ReadResource(filename);
    }

    // isOverall reads and writes the preference store itself instead of the world's maps.
    static int GetInt(std::string_view key, int defaultValue = 0, bool isOverall = false);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f, bool isOverall = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {},
                                 bool isOverall = false);
    static void SetInt(std::string_view key, int value, bool isOverall = false);
    static void SetFloat(std::string_view key, float value, bool isOverall = false);
    static void SetString(std::string_view key, std::string_view value, bool isOverall = false);

    // Lists kept as one text of elements joined by ';'. A missing key with a non-empty default stores the
    // default; an empty or non-numeric element reads as 0 (logged).
    static std::vector<int> GetArrayByStr(std::string_view key, const std::vector<int>& defaultValue);
    static std::vector<int> GetListByStr(std::string_view key, const std::vector<int>& defaultValue);
    static std::vector<std::string> GetArrayStr(std::string_view key,
                                                const std::vector<std::string>& defaultValue);
    // Replaces the list; an empty array leaves the key absent.
    static void SetArray(std::string_view key, const std::vector<int>& array);
    // Appends one element, then writes the text map to the device at once.
    static bool AddValueToArrayStr(std::string_view key, std::string_view value);
    // A map of ints kept as "key|value" pairs joined by ';'. False (map untouched) when the key is missing.
    static bool GetDic(std::string_view key, std::map<std::string, int>& dic);
    static void SetDic(std::string_view key, const std::map<std::string, int>& dic);

    // Forgets one key in the preference store and in every map.
    static void ClearData(std::string_view key);
    // ClearSceneSave of the current world.
    static void Clear();
    // Deletes a world's save entries, on the device at once; the maps too when they are that world's.
    static void ClearSceneSave(int worldId);

    // The scene's MainMgr::worldID; 1 (logged) when the scene has none.
    static int CurrentWorldId();
    // The world whose entries the maps were read from; nullopt before the first load.
    static std::optional<int> LoadedWorldId() { return m_loadedWorld; }

    // A pair of an entry that does not read: its key (the key's JSON when it is no text), the pair as a
    // one-pair entry text, and why.
    struct UnreadablePair {
        std::string key;
        std::string text;
        std::string reason;
    };
    // Reads an entry text: an object with "keys" and "values" arrays of equal length. The reason (where and
    // why, never the text's values) when it is not such a document; `out` is then untouched. Otherwise `out`
    // holds every pair with a text key, a value of the map's type and a key not seen before; the other pairs
    // go to `skipped` when it is given.
    static std::optional<std::string> ReadEntry(std::string_view text, Dictionary<int>& out,
                                                std::vector<UnreadablePair>* skipped = nullptr);
    static std::optional<std::string> ReadEntry(std::string_view text, Dictionary<float>& out,
                                                std::vector<UnreadablePair>* skipped = nullptr);
    static std::optional<std::string> ReadEntry(std::string_view text, Dictionary<std::string>& out,
                                                std::vector<UnreadablePair>* skipped = nullptr);

    // The entry text of a map, as Save writes it.
    static std::string ToJson(const Dictionary<int>& map);
    static std::string ToJson(const Dictionary<float>& map);
    static std::string ToJson(const Dictionary<std::string>& map);

    // Copies the text of a preference entry that cannot be read to the entry's key + kBackupSuffix (the first
    // free one), so that a later save cannot overwrite it, and logs why.
    static void KeepUnreadable(const std::string& entry, const std::string& text, std::string_view reason);
    // Writes `text` to the preference text `backupKey`, or to the first of backupKey + "2", "3", ... that is
    // free or already holds it; not flushed. Returns the key used.
    static std::string KeepAside(const std::string& backupKey, const std::string& text);

    // Writes the loaded world's maps to the preference store without flushing; the preference store calls
    // it before every flush, so the device always gets the maps and the wallet of one moment. Nothing while
    // no world is loaded or the maps belong to another scene's world.
    static void WriteBeforeFlush();

    // Forgets everything in memory (tests): maps, configuration and the world they belong to.
    static void ResetForTests();

private:
    static std::unique_ptr<GameData> GD;
    static std::unique_ptr<LanguageTextData> languageText;
    // The root while Load builds it; callers inside the load see it through gd().
    static inline GameData* m_pLoading = nullptr;
    // Set when the configuration could not be loaded, until DataRelease.
    static inline bool m_bLoadFailed = false;
    static inline std::optional<int> m_loadedWorld;

    static std::optional<int> SceneWorldId();
    static void LoadMaps(int worldId);
    static void WriteStringEntry(int worldId);
};
