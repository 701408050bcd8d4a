/*
 * Checks how DataMgr keeps the values of one world in three maps and stores them in PlayerPrefs as
 * one JSON entry for each value type and world number. Load fills the maps, getters and setters
 * work on them, and Save or a flush of the store writes them back, but only for the world they
 * were read from. Damaged entries or single pairs are copied to keys of their own while the
 * readable values still load. The state is static, so tests that need a second load call
 * DataRelease or ResetForTests first. The last test checks the key texts made by SaveTags.
 */
#include "framework/save/data_mgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/save_tags.h"
#include "framework/save/world_fixture.h"

namespace {

using eng::PlayerPrefs;
using test_world::AddSleepingController;
using test_world::ResourceFolder;
using test_world::WorldScene;

// The least configuration that loads: every table empty.
void WriteEmptyConfig(const ResourceFolder& res) {
    res.Write("GameData/game_data", "{}");
    res.Write("GameData/profitData", "{}");
    // The numbers at the end match the two worlds that the tests switch between.
    res.Write("GameData/game_scene_data_1", "{}");
    res.Write("GameData/game_scene_data_101", "{}");
    res.Write("GameData/Language_Text", "{}");
}

// Gives each test a scene whose main manager reports world 1, with the configuration already
// written. Nothing is loaded yet: each test decides when that happens, so it can fill the store
// beforehand.
class DataMgrTest : public ::testing::Test {
protected:
    DataMgrTest() { WriteEmptyConfig(res); }

    // Declared before the scene, so it is destroyed after it.
    ResourceFolder res;
    WorldScene world{1};
};

TEST_F(DataMgrTest, AReadOfAMissingKeyIsSavedInTheEntryShape) {
    DataMgr::Load();
    // A getter with a default also puts that default into the map, which is why the key appears in
    // the saved entry.
    EXPECT_EQ(DataMgr::GetInt("st_first_load_scene_1", 5), 5);
    DataMgr::SetFloat("speed", 0.1f);
    DataMgr::SetString("name", "a\"b");
    DataMgr::Save();

    // Keys and values are two lists of equal length, matched by position.
    EXPECT_EQ(PlayerPrefs::GetString("data_int1"), R"({"keys":["st_first_load_scene_1"],"values":[5]})");
    // The float is written in its shortest form, 0.1, and not with the digits it gains as a
    // double.
    EXPECT_EQ(PlayerPrefs::GetString("data_float1"), R"({"keys":["speed"],"values":[0.1]})");
    EXPECT_EQ(PlayerPrefs::GetString("data_string1"), R"({"keys":["name"],"values":["a\"b"]})");
    // Save flushes: everything is in the file.
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    // The stored value wins over a later default.
    EXPECT_EQ(DataMgr::GetInt("st_first_load_scene_1", 9), 5);
}

TEST_F(DataMgrTest, EachWorldKeepsItsOwnValuesAcrossLoads) {
    DataMgr::Load();
    DataMgr::SetInt("level", 7);
    // JSON has no number for infinity or NaN, so these need a form of their own that reads back.
    DataMgr::SetFloat("inf", std::numeric_limits<float>::infinity());
    DataMgr::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The shortest text of the largest float reads back a hair above it.
    DataMgr::SetFloat("max", std::numeric_limits<float>::max());
    DataMgr::SetFloat("lowest", std::numeric_limits<float>::lowest());
    DataMgr::Save();
    // Drops the loaded state, so that the next access loads again for whichever world the scene
    // then reports.
    DataMgr::DataRelease();

    world.main->worldID = 101;
    // The first access is enough to load; no call to Load is needed.
    ASSERT_NE(DataMgr::gd(), nullptr);
    EXPECT_EQ(DataMgr::LoadedWorldId(), 101);
    // World 101 starts from its own entries and does not see the 7 saved for world 1.
    EXPECT_EQ(DataMgr::GetInt("level", 0), 0);
    DataMgr::SetInt("level", 2);
    DataMgr::Save();
    DataMgr::DataRelease();

    world.main->worldID = 1;
    DataMgr::Load();
    EXPECT_EQ(DataMgr::GetInt("level", 0), 7);
    EXPECT_TRUE(std::isinf(DataMgr::GetFloat("inf")));
    EXPECT_TRUE(std::isnan(DataMgr::GetFloat("nan")));
    EXPECT_EQ(DataMgr::GetFloat("max"), std::numeric_limits<float>::max());
    EXPECT_EQ(DataMgr::GetFloat("lowest"), std::numeric_limits<float>::lowest());
    // The extreme floats must also pass without being reported as out of range.
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
}

TEST_F(DataMgrTest, SaveNeverWritesMapsOverAWorldTheyWereNotReadFrom) {
    PlayerPrefs::SetString("data_int1", R"({"keys":["a"],"values":[1]})");
    // Nothing loaded yet: the empty maps must not wipe the stored world.
    DataMgr::Save();
    EXPECT_EQ(PlayerPrefs::GetString("data_int1"), R"({"keys":["a"],"values":[1]})");
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "Save before any world was loaded"));

    DataMgr::Load();
    DataMgr::SetInt("a", 2);
    // The scene now reports another world while the maps still hold world 1. Saving would put one
    // world's values under the other's keys, so it is refused and only logged.
    world.main->worldID = 101;
    DataMgr::Save();
    EXPECT_FALSE(PlayerPrefs::HasKey("data_int101"));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "belong to world 1, the scene is world 101"));
}

TEST_F(DataMgrTest, ListHelpers) {
    DataMgr::Load();
    // Looks into the map directly, because a getter may store its default and so change what is
    // being checked.
    auto stored = [](const char* key) -> std::optional<std::string> {
        auto it = DataMgr::keyValueStrDic.find(key);
        if (it == DataMgr::keyValueStrDic.end()) return std::nullopt;
        return it->second;
    };
    // A row runs its step, compares the list returned, then compares the text left in the map;
    // nullopt means that the key must be absent.
    struct Case {
        const char* what;
        std::function<std::vector<int>()> step;
        std::vector<int> expected;
        const char* key;
        std::optional<std::string> text;
    };
    // The rows run in order and build on each other: the second stores l2 and the third reads it
    // back, and l3 is set before it is emptied.
    const std::vector<Case> cases = {
        {"empty default", [] { return DataMgr::GetListByStr("l1", {}); }, {}, "l1", std::nullopt},
        {"default stored",
         [] {
             return DataMgr::GetListByStr("l2", {2, 7});
         },
         {2, 7},
         "l2",
         "2;7"},
        {"stored list wins", [] { return DataMgr::GetArrayByStr("l2", {9}); }, {2, 7}, "l2", "2;7"},
        {"set",
         [] {
             // Order and repeated numbers are kept, since the list is stored as plain text joined
             // with semicolons.
             DataMgr::SetArray("l3", {4, 4, 9});
             return DataMgr::GetArrayByStr("l3", {});
         },
         {4, 4, 9},
         "l3",
         "4;4;9"},
        {"set empty",
         [] {
             // An empty list removes the key instead of storing an empty text.
             DataMgr::SetArray("l3", {});
             return DataMgr::GetArrayByStr("l3", {});
         },
         {},
         "l3",
         std::nullopt},
        {"appended",
         [] {
             // The first append makes the key without a leading semicolon; the second adds the
             // separator.
             DataMgr::AddValueToArrayStr("l4", "1");
             DataMgr::AddValueToArrayStr("l4", "-3");
             return DataMgr::GetArrayByStr("l4", {});
         },
         {1, -3},
         "l4",
         "1;-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.step(), c.expected) << c.what;
        EXPECT_EQ(stored(c.key), c.text) << c.what;
    }
    // An append reaches the device at once.
    EXPECT_NE(PlayerPrefs::GetString("data_string1").find(R"("1;-3")"), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());

    // A list default is stored as joined text too, so GetString sees a;b afterwards.
    EXPECT_EQ(DataMgr::GetArrayStr("t", {"a", "b"}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(DataMgr::GetString("t"), "a;b");

    // A std::map is sorted, so the pairs are written in key order and the text can be predicted.
    std::map<std::string, int> dic{{"x", 1}, {"y", -2}};
    DataMgr::SetDic("d", dic);
    EXPECT_EQ(DataMgr::GetString("d"), "x|1;y|-2");
    // The entry already in the map must be gone afterwards: GetDic replaces the contents and does
    // not merge.
    std::map<std::string, int> read{{"stale", 5}};
    EXPECT_TRUE(DataMgr::GetDic("d", read));
    EXPECT_EQ(read, dic);
    EXPECT_FALSE(DataMgr::GetDic("missing", read));
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
}

TEST_F(DataMgrTest, ListTextsWithEmptyOrForeignPartsReadAsZeroWithoutCrashing) {
    DataMgr::Load();
    // Each part keeps its place: the empty one and the x turn into 0, so numbers after them do not
    // move to another index.
    DataMgr::SetString("a", "3;;x;4");
    EXPECT_EQ(DataMgr::GetArrayByStr("a", {}), (std::vector<int>{3, 0, 0, 4}));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "\"3;;x;4\""));
    DataMgr::SetString("b", "");
    EXPECT_EQ(DataMgr::GetArrayByStr("b", {1}), std::vector<int>{});
    // The second number does not fit an int; it becomes 0 rather than a wrapped value.
    DataMgr::SetString("c", "5;99999999999");
    EXPECT_EQ(DataMgr::GetArrayByStr("c", {}), (std::vector<int>{5, 0}));
    // A part without a bar and a part whose value is no number are left out, and of two equal keys
    // the later one wins.
    DataMgr::SetString("d", "k|1;broken;j|x;k|2");
    std::map<std::string, int> dic;
    EXPECT_TRUE(DataMgr::GetDic("d", dic));
    EXPECT_EQ(dic, (std::map<std::string, int>{{"k", 2}}));
}

TEST_F(DataMgrTest, AnUnreadableEntryIsKeptAsideAndItsValuesStartEmpty) {
    // Makes an entry of exactly the given depth. The object and its values list are two levels
    // already, so depth - 2 brackets are added around the 1.
    const auto nested = [](std::size_t depth) {
        return R"({"keys":["a"],"values":[)" + std::string(depth - 2, '[') + "1" +
               std::string(depth - 2, ']') + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // In the first row the text has 25 bytes and stops inside the list, so the parser fails at
    // byte 26, just past the end. The last row is one level deeper than the parser accepts.
    const Case cases[] = {
        {"not JSON", R"({"keys":["a"],"values":[1)", "not JSON: parse error at byte 26"},
        {"lists of unequal length", R"({"keys":["a","b"],"values":[1]})", "2 keys but 1 values"},
        {"no lists", R"({})", "no \"keys\" array"},
        {"not an object", R"([1,2])", "not a JSON object"},
        {"a number beyond the double range", R"({"keys":["a"],"values":[1e400]})",
         "not JSON: a number beyond the range of a double"},
        {"nesting past the limit", nested(eng::Json::kMaxDepth + 1),
         "not JSON: nesting deeper than 64 levels"},
    };
    for (const auto& [what, text, reason] : cases) {
        SCOPED_TRACE(what);
        // Each row starts from an empty store and unloaded maps, otherwise copies made for an
        // earlier row would still be there.
        DataMgr::ResetForTests();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("data_int1", text);
        // A healthy neighbour: one damaged entry must not stop the others from loading.
        PlayerPrefs::SetString("data_string1", R"({"keys":["s"],"values":["kept"]})");
        world.log().Clear();

        DataMgr::Load();
        EXPECT_TRUE(DataMgr::keyValueIntDic.empty());
        EXPECT_EQ(DataMgr::GetString("s"), "kept");
        EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "\"data_int1\" cannot be read"));
        EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, reason));
        // The copy holds the text unchanged, so nothing is lost when the entry itself is written
        // again.
        EXPECT_EQ(PlayerPrefs::GetString("data_int1_unreadable"), text);

        // The next save replaces the entry, never the copy.
        DataMgr::SetInt("b", 3);
        DataMgr::Save();
        EXPECT_EQ(PlayerPrefs::GetString("data_int1"), R"({"keys":["b"],"values":[3]})");
        EXPECT_EQ(PlayerPrefs::GetString("data_int1_unreadable"), text);
        EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    }

    // A second broken text does not overwrite the first copy; the same text is not copied twice.
    DataMgr::ResetForTests();
    PlayerPrefs::SetString("data_float1", "garbage 1");
    DataMgr::Load();
    // Unloads the maps but leaves the store alone, so the first copy is still there when the next
    // damaged text arrives.
    DataMgr::ResetForTests();
    PlayerPrefs::SetString("data_float1", "garbage 2");
    DataMgr::Load();
    DataMgr::ResetForTests();
    // The same text as the second copy. It has to be compared with every copy already made, not
    // just the first.
    PlayerPrefs::SetString("data_float1", "garbage 2");
    DataMgr::Load();
    EXPECT_EQ(PlayerPrefs::GetString("data_float1_unreadable"), "garbage 1");
    EXPECT_EQ(PlayerPrefs::GetString("data_float1_unreadable2"), "garbage 2");
    EXPECT_FALSE(PlayerPrefs::HasKey("data_float1_unreadable3"));
}

// What a store holds after a crash, a bad disk block or a hand edit: every other value of the world loads.
TEST_F(DataMgrTest, OneUnreadablePairIsKeptAsideUnderItsOwnKeyAndEveryOtherValueLoads) {
    // Builds only the value here. Inside the entry it gains two levels from the object and the
    // list, so at the limit the whole text still parses and only the pair is wrong for its type.
    const auto nested = [](std::size_t depth) {
        return std::string(depth - 2, '[') + "1" + std::string(depth - 2, ']');
    };
    struct Case {
        const char* what;
        const char* entry;
        // The keys and values before and after the bad pair, and the bad pair itself.
        std::string keys;
        std::string values;
        // The name joins the entry, the key of the bad pair and a suffix, so bad pairs with
        // different keys do not share a copy.
        const char* asideKey;
        std::string aside;
    };
    const std::string goodInts = R"("st_building_level_1_1_11","st_first_load_scene_1")";
    // The numbers sit just past a border: 9223372036854775808 is 2 to the 63rd, 2147483648 is one
    // more than the largest int, and 1e39 is above the largest float of about 3.4e38. Text that
    // looks like a number is not converted.
    const Case cases[] = {
        {"an int beyond 64 bits", "data_int1", goodInts, "9223372036854775808", "data_int1.bad_unreadable",
         R"({"keys":["bad"],"values":[9223372036854775808]})"},
        {"an int beyond 32 bits", "data_int1", goodInts, "2147483648", "data_int1.bad_unreadable",
         R"({"keys":["bad"],"values":[2147483648]})"},
        {"a float under an int key", "data_int1", goodInts, "1e308", "data_int1.bad_unreadable",
         R"({"keys":["bad"],"values":[1e308]})"},
        {"NaN under an int key", "data_int1", goodInts, R"("NaN")", "data_int1.bad_unreadable",
         R"({"keys":["bad"],"values":["NaN"]})"},
        {"a number's text under an int key", "data_int1", goodInts, R"("5")", "data_int1.bad_unreadable",
         R"({"keys":["bad"],"values":["5"]})"},
        {"nesting at the limit", "data_int1", goodInts, nested(eng::Json::kMaxDepth),
         "data_int1.bad_unreadable", R"({"keys":["bad"],"values":[)" + nested(eng::Json::kMaxDepth) + "]}"},
        {"a float beyond the float range", "data_float1", R"("st_Time_a","st_Time_b")", "1e39",
         "data_float1.bad_unreadable", R"({"keys":["bad"],"values":[1e39]})"},
        {"a number in the text map", "data_string1", R"("s1","s2")", "7", "data_string1.bad_unreadable",
         R"({"keys":["bad"],"values":[7]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataMgr::ResetForTests();
        PlayerPrefs::DeleteAll();
        // Splits the two good keys at their comma, quotes included, ready to be put back into
        // JSON.
        const std::string first = c.keys.substr(0, c.keys.find(','));
        const std::string last = c.keys.substr(c.keys.find(',') + 1);
        // The good values must suit the map: quoted text for data_string1, plain numbers for the
        // other two.
        const bool texts = std::string_view(c.entry) == "data_string1";
        const std::string good1 = texts ? R"("one")" : "3";
        const std::string good2 = texts ? R"("two")" : "1";
        // The bad pair goes between the good ones, so a reader that stops there or shifts the
        // lists by one gives a wrong value on one side.
        PlayerPrefs::SetString(c.entry, "{\"keys\":[" + first + ",\"bad\"," + last + "],\"values\":[" +
                                            good1 + "," + c.values + "," + good2 + "]}");
        world.log().Clear();

        DataMgr::Load();
        // Takes the JSON quotes off again to get the key as DataMgr knows it.
        const auto name = [](const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); };
        if (texts) {
            EXPECT_EQ(DataMgr::GetString(name(first)), "one");
            EXPECT_EQ(DataMgr::GetString(name(last)), "two");
            EXPECT_EQ(DataMgr::keyValueStrDic.count("bad"), 0u);
        } else if (std::string_view(c.entry) == "data_float1") {
            EXPECT_FLOAT_EQ(DataMgr::GetFloat(name(first)), 3.0f);
            EXPECT_FLOAT_EQ(DataMgr::GetFloat(name(last)), 1.0f);
            EXPECT_EQ(DataMgr::keyValueFloatDic.count("bad"), 0u);
        } else {
            // The world is not started again: levels stay, the start money is not paid twice.
            EXPECT_EQ(DataMgr::GetInt(name(first)), 3);
            EXPECT_EQ(DataMgr::GetInt(name(last)), 1);
            EXPECT_EQ(DataMgr::keyValueIntDic.count("bad"), 0u);
        }
        // Both sides are parsed before comparing, so the spelling of a number such as 1e308 does
        // not matter.
        EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(c.asideKey)), nlohmann::json::parse(c.aside));
        // One bad pair gives one error, with no further message for the entry as a whole.
        EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 1);
        EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, c.asideKey));
        // The copy is on the device at once, and the entry without the pair once the world saves.
        EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
        DataMgr::Save();
        // The bad pair never entered the map, so the entry written from that map no longer holds
        // it.
        EXPECT_EQ(PlayerPrefs::GetString(c.entry).find("\"bad\""), std::string::npos);

        // Read back, the world has nothing more to set aside or say.
        DataMgr::ResetForTests();
        world.log().Clear();
        DataMgr::Load();
        // A second load is silent because the saved entry is whole again, and the copy made
        // earlier stays untouched.
        EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
        EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(c.asideKey)), nlohmann::json::parse(c.aside));
    }
}

TEST_F(DataMgrTest, ARepeatedKeyOrAKeyThatIsNoTextIsSetAsideAndTheFirstValueStays) {
    // Values stay tied to their position even when pairs are taken out: b is the fourth key and
    // keeps 4. The second a is set aside with its 3 and does not replace the 1.
    PlayerPrefs::SetString("data_int1", R"({"keys":["a",5,"a","b"],"values":[1,2,3,4]})");
    DataMgr::Load();
    EXPECT_EQ(DataMgr::keyValueIntDic, (DataMgr::Dictionary<int>{{"a", 1}, {"b", 4}}));
    // A key that is not text is named by its JSON form, here 5.
    EXPECT_EQ(PlayerPrefs::GetString("data_int1.5_unreadable"), R"({"keys":[5],"values":[2]})");
    EXPECT_EQ(PlayerPrefs::GetString("data_int1.a_unreadable"), R"({"keys":["a"],"values":[3]})");
    // Positions in the messages count from 0, so key 1 is the second one.
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "key 1 is not a text"));
    EXPECT_TRUE(world.log().Contains(eng::LogLevel::Error, "key 2 appears twice"));
}

// The wallet reaches the device within a second of a payment; the goods the payment was for come with it.
TEST_F(DataMgrTest, EveryFlushOfThePreferenceStoreCarriesTheLoadedWorldsMapsOfTheSameMoment) {
    DataMgr::Load();
    ASSERT_TRUE(DataMgr::IsLoaded());
    // Changes only the map in memory; the store learns of it at the next flush.
    DataMgr::SetInt("st_storage_cheese_box_1", 7);
    PlayerPrefs::SetFloat("st_money_1", 120.0f);
    // Saves the store and not DataMgr, yet the level of the maps has to arrive with it. Otherwise
    // a crash could leave the money taken and the goods missing.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetString("data_int1"), R"({"keys":["st_storage_cheese_box_1"],"values":[7]})");
    // The empty maps of a world that never had entries write none.
    EXPECT_FALSE(PlayerPrefs::HasKey("data_float1"));

    // Nothing after the configuration is released (a scene's teardown), nor for another scene's world.
    DataMgr::DataRelease();
    // The 0 must not reach the store: with the configuration released, the flush below carries the
    // money only.
    DataMgr::SetInt("st_storage_cheese_box_1", 0);
    PlayerPrefs::SetFloat("st_money_1", 1.0f);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetString("data_int1"), R"({"keys":["st_storage_cheese_box_1"],"values":[7]})");
}

// Writes one after another reuse the keys' text while the keys stay: each must still read as the whole map.
TEST(DataMgrEntryText, SuccessiveWritesOfChangingMapsEachMatchTheirWholeDocument) {
    // Builds the reference text the slow way, as a whole JSON document. The ordered type keeps
    // keys before values, the order that the stored entries have.
    auto document = [](const DataMgr::Dictionary<int>& map) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const auto& [key, value] : map) {
            keys.push_back(key);
            values.push_back(value);
        }
        nlohmann::ordered_json whole = nlohmann::ordered_json::object();
        whole["keys"] = std::move(keys);
        whole["values"] = std::move(values);
        return eng::json_detail::Dump(whole);
    };
    // The order of the maps matters, as each is written right after the one before it. Key text
    // kept from the previous write would show up as a wrong key, a missing one or one too many.
    const std::vector<DataMgr::Dictionary<int>> maps = {
        {{"a", 1}, {"b\"q", 2}},
        {{"a", 5}, {"b\"q", 6}},            // values only
        {{"a", 5}, {"c", 6}},               // as many keys, one other
        {{"a", 5}, {"c", 6}, {"\xff", 7}},  // one more, not UTF-8
        {},
        {{"a", 1}},
    };
    for (const DataMgr::Dictionary<int>& map : maps) {
        SCOPED_TRACE(document(map));
        EXPECT_EQ(DataMgr::ToJson(map), document(map));
        DataMgr::Dictionary<int> again;
        // The reader must accept what the writer made, even for the key that is not valid UTF-8;
        // false is its answer when it has nothing to object to.
        EXPECT_FALSE(DataMgr::ReadEntry(DataMgr::ToJson(map), again));
    }
    DataMgr::Dictionary<std::string> texts = {{"a", "x\ny"}};
    EXPECT_EQ(DataMgr::ToJson(texts), R"({"keys":["a"],"values":["x\ny"]})");
    // The key stays the same and only the value changes, so reused key text must still be joined
    // with the new value.
    texts["a"] = "z";
    EXPECT_EQ(DataMgr::ToJson(texts), R"({"keys":["a"],"values":["z"]})");
}

TEST_F(DataMgrTest, ClearSceneSaveWipesOneWorldOnTheDeviceAtOnce) {
    // World 101 is written straight into the store, since only world 1 gets loaded in this test.
    PlayerPrefs::SetString("data_int101", R"({"keys":["a"],"values":[1]})");
    PlayerPrefs::SetString("data_float101", R"({"keys":[],"values":[]})");
    PlayerPrefs::SetString("data_string101", R"({"keys":[],"values":[]})");
    DataMgr::Load();
    // Not saved yet, so it lives only in the map while the other world is wiped.
    DataMgr::SetInt("mine", 4);

    DataMgr::ClearSceneSave(101);
    EXPECT_FALSE(PlayerPrefs::HasKey("data_int101"));
    EXPECT_FALSE(PlayerPrefs::HasKey("data_float101"));
    EXPECT_FALSE(PlayerPrefs::HasKey("data_string101"));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    // World 1 is loaded: its maps stay.
    EXPECT_EQ(DataMgr::GetInt("mine"), 4);

    // Puts world 1 into the store first, so that the clearing has an entry to remove.
    DataMgr::Save();
    DataMgr::ClearSceneSave(1);
    // For the loaded world the maps have to be emptied as well; values left there would return
    // with the next save.
    EXPECT_TRUE(DataMgr::keyValueIntDic.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("data_int1"));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
}

TEST_F(DataMgrTest, OverallValuesBypassTheWorldMaps) {
    DataMgr::Load();
    // The last argument sends the value straight to PlayerPrefs under its plain key, shared by all
    // worlds.
    DataMgr::SetInt("shared", 3, true);
    EXPECT_EQ(PlayerPrefs::GetInt("shared"), 3);
    EXPECT_EQ(DataMgr::GetInt("shared", 0, true), 3);
    // Unlike a read from the world maps, this one returns the default without storing it.
    EXPECT_EQ(DataMgr::GetInt("other", 8, true), 8);
    EXPECT_TRUE(DataMgr::keyValueIntDic.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));

    // Now the key exists in both places, and ClearData has to remove it from both.
    DataMgr::SetInt("shared", 1);
    DataMgr::ClearData("shared");
    EXPECT_FALSE(PlayerPrefs::HasKey("shared"));
    EXPECT_TRUE(DataMgr::keyValueIntDic.empty());
}

// Uses no fixture, because the fixture's scene already has a main manager and the case needs one
// without.
TEST(DataMgrWithoutScene, AWorldCannotLoadWithoutAMainMgr) {
    ResourceFolder res;
    WriteEmptyConfig(res);
    // Static state left by an earlier test would count as loaded and hide the failure.
    DataMgr::ResetForTests();
    eng::testing::Harness harness;
    // The world number comes from the main manager. Without one there is no telling which entries
    // to read, so the access gives null and nothing is marked as loaded.
    EXPECT_EQ(DataMgr::gd(), nullptr);
    EXPECT_FALSE(DataMgr::LoadedWorldId().has_value());
    EXPECT_TRUE(harness.log().Contains(eng::LogLevel::Error, "no MainMgr"));

    // Once the scene has its controller, the first access loads.
    AddSleepingController(harness, 101);
    // The failed attempt is not remembered: the same call now succeeds.
    EXPECT_NE(DataMgr::gd(), nullptr);
    EXPECT_EQ(DataMgr::LoadedWorldId(), 101);
    // Leaves no loaded world behind for the next test, as the scene it belongs to ends here.
    DataMgr::ResetForTests();
}

TEST(SaveTags, KeysCarryTheCurrentWorld) {
    WorldScene world(1);
    struct Case {
        std::string key;
        const char* expected;
    };
    // Makes the table anew on each call, because the tags read the world number at the moment they
    // are built. A table made once would keep the number of the first world.
    auto keysOfWorld = [] {
        return std::vector<Case>{
            {SaveTags::GetBUnlockTag(BAreaType::Processing, 21), "st_building_unlock_{w}_Processing_21"},
            {SaveTags::GetBUnlockTag(static_cast<BAreaType>(77), 3), "st_building_unlock_{w}_77_3"},
            {SaveTags::GetBLevelTag(2, 21), "st_building_level_{w}_2_21"},
            {SaveTags::GetBUnitLevelTag(101, 110101), "st_unit_level_{w}_101_110101"},
            {SaveTags::StorageCheeseBox(), "st_storage_cheese_box_{w}"},
            {SaveTags::StoreMilkInDairy01(), "st_store_milk_in_dairy01_{w}"},
            {SaveTags::FirstLoadScene(), "st_first_load_scene_{w}"},
            {SaveTags::Money(), "st_money_{w}"},
            {SaveTags::Electricity(), "st_electricity_{w}"},
            {SaveTags::WordTag(), "{w}"},
            {SaveTags::GetDiretorLvTag(7), "st_diretor_level_7"},
            {SaveTags::GetDiretorCardTag(206), "st_diretor_card_206"},
            {SaveTags::Diamond, "st_diamond_normal"},
            {SaveTags::Ticket, "st_ticket_normal"},
            {SaveTags::TimeTag("pool1"), "st_Time_pool1"},
            {SaveTags::FullRackTag("a"), "st_full_rack_a"},
            {SaveTags::LeaderboardSaveTag, "st_leader_board"},
        };
    };
    // The second round changes only the manager's number, with no load between, so the tags cannot
    // depend on loaded data.
    for (int worldId : {1, 101}) {
        world.main->worldID = worldId;
        for (const Case& c : keysOfWorld()) {
            std::string expected = c.expected;
            // Puts the number in place of the three characters of the mark. Rows without a mark
            // must give the same key in both worlds, as they are shared between them.
            if (auto at = expected.find("{w}"); at != std::string::npos)
                expected.replace(at, 3, std::to_string(worldId));
            EXPECT_EQ(c.key, expected);
        }
    }
}

}  // namespace
