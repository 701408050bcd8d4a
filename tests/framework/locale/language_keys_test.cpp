// Every text key the game uses has an English text: the common captions of "GameData/Language_Text", the
// keys the scenes name (LanguageKeys) and the keys the configuration tables name (listed by the table
// generator).

#include "framework/locale/language_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_tables.h"

namespace {

// Gathers the Type of each row; a repeated Type makes insert report false and goes into duplicates
// if the caller passed a list. An unreadable pack fails the expectation and yields an empty set,
// so the caller's own checks still run.
std::set<std::string> PackKeys(const std::string& path, std::vector<std::string>* duplicates = nullptr) {
    std::optional<AllLanguageData> pack = eng::Json::ReadResource<AllLanguageData>(path);
    EXPECT_TRUE(pack.has_value()) << path;
    std::set<std::string> keys;
    if (!pack) return keys;
    for (const LanguageData& row : pack->datas) {
        EXPECT_FALSE(row.Language.empty()) << path << ": " << row.Type;
        if (!keys.insert(row.Type).second && duplicates) duplicates->push_back(row.Type);
    }
    return keys;
}

// Gives the pack path from the first row with this language. An unreadable table and a language
// without a row both come back as an empty string.
std::string PackPath(const std::string& language) {
    std::optional<AllLanguageCorresponding> table =
        eng::Json::ReadResource<AllLanguageCorresponding>("GameData/Language_data");
    if (table)
        for (const LanguageCorresponding& row : table->languageCorrespondings)
            if (row.Language == language) return row.LanguageJson;
    return {};
}

// The keys the common-caption table holds, read field by field from its JSON form.
std::vector<std::string> CaptionKeys() {
    std::optional<LanguageTextData> table =
        eng::Json::ReadResource<LanguageTextData>("GameData/Language_Text");
    EXPECT_TRUE(table.has_value());
    std::vector<std::string> keys;
    if (!table) return keys;
    // Writing the struct back to JSON lets the loops reach the captions without naming their
    // fields. They rely on two levels, groups holding string keys: get throws on a value that is
    // not a string.
    const nlohmann::json document = nlohmann::json::parse(eng::Json::Write(*table));
    for (const auto& group : document)
        for (const auto& key : group) keys.push_back(key.get<std::string>());
    return keys;
}

TEST(LanguageKeys, EveryKeyInUseHasAnEnglishText) {
    const std::string englishPath = PackPath("English");
    ASSERT_FALSE(englishPath.empty());
    std::vector<std::string> duplicates;
    const std::set<std::string> english = PackKeys(englishPath, &duplicates);
    // The message part is evaluated only on failure, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(duplicates.empty()) << duplicates.front();

    const std::vector<std::string> captions = CaptionKeys();
    // Guards the loop below, which would pass without a single check on an empty table. The number
    // has to follow the table when captions are added or removed.
    EXPECT_EQ(captions.size(), 58u);
    for (const std::string& key : captions) {
        EXPECT_NE(key, "NULL") << "a caption without a key";
        EXPECT_TRUE(english.contains(key)) << "caption key " << key;
    }
    for (const LanguageKeys::SceneKey& entry : LanguageKeys::All())
        EXPECT_TRUE(english.contains(std::string(entry.key))) << entry.list << ": " << entry.key;

    // The key list is read from the source tree, beside the resource folder; parse would throw on
    // a stream that failed to open, hence the assertion first.
    std::ifstream generated(std::string(DAIRY_SOURCE_RESOURCES) + "/../tools/config_gen/language_keys.json");
    ASSERT_TRUE(generated.good());
    const nlohmann::json tableKeys = nlohmann::json::parse(generated);
    EXPECT_GT(tableKeys.size(), 300u);
    for (const auto& [key, line] : tableKeys.items())
        EXPECT_TRUE(english.contains(key)) << "table key " << key;
}

// The check goes one way only: a pack may lack keys, because lookups fall back to English.
TEST(LanguageKeys, OtherPacksOnlyTranslateEnglishKeys) {
    const std::set<std::string> english = PackKeys(PackPath("English"));
    for (const char* language : {"ChineseSimplified", "Chinese"}) {
        const std::string path = PackPath(language);
        ASSERT_FALSE(path.empty()) << language;
        for (const std::string& key : PackKeys(path))
            EXPECT_TRUE(english.contains(key)) << language << ": " << key;
    }
}

TEST(LanguageKeys, SceneKeysAreUniqueAndNamedAfterThemselves) {
    std::set<std::string_view> seen;
    for (const LanguageKeys::SceneKey& entry : LanguageKeys::All()) {
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.key;
        EXPECT_FALSE(entry.list.empty());
    }
    EXPECT_EQ(LanguageKeys::Guide_01, "Guide_01");
}

}  // namespace
