/*
 * Reads records declared with ENG_JSON_RECORD from text, writes them back, and compares the
 * values, the exact output and the lines caught in the log. A field that cannot be read keeps its
 * initial value and is reported by key, while a document that cannot be read as a whole gives
 * nullopt and an error. The last tests call ParseText directly, which hands its error back as a
 * string. A LogCapture has to exist before the read it observes.
 */
#include "engine/platform/json.h"

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/scoped_test_env.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

enum class AreaKind { Default = 0, Dairy = 1, Processing = 2 };
enum class Rarity { Common = 0, Rare = 5 };

}  // namespace

ENG_ENUM_TABLE(AreaKind, {AreaKind::Default, "Default"}, {AreaKind::Dairy, "Dairy"},
               {AreaKind::Processing, "Processing"});
// Written as the member's name. Reading takes the name or the number, so "Dairy" and 1 both give
// AreaKind::Dairy.
ENG_JSON_ENUM_BY_NAME(AreaKind);
// Written and read as a number: Rarity::Rare is 5, and the text "Rare" is refused.
ENG_JSON_ENUM_BY_NUMBER(Rarity);

namespace {

struct UnitLevelMsg {
    int id = 0;
    // Starting at 1.5 rather than 0 lets the tests tell a field that kept its initial value from
    // one that was zeroed.
    float value = 1.5f;
    std::vector<int> list;
};
ENG_JSON_RECORD(UnitLevelMsg, id, value, list)

struct Area {
    AreaKind kind = AreaKind::Default;
    Rarity rarity = Rarity::Common;
    std::string name = "none";
    std::optional<int> cap;
    std::array<float, 2> size{};
    std::map<int, UnitLevelMsg> units;
    std::unordered_map<std::string, double> ratios;
    std::vector<UnitLevelMsg> rows;
    bool open = false;
    unsigned char tier = 1;
};
ENG_JSON_RECORD(Area, kind, rarity, name, cap, size, units, ratios, rows, open, tier)

struct Table {
    std::vector<UnitLevelMsg> rows;
};
ENG_JSON_RECORD(Table, rows)

using eng::Json::Read;
using eng::Json::Write;

TEST(Json, WritesCompactInDeclaredOrderWithShortestFloats) {
    UnitLevelMsg msg{3, 0.1f, {1, 2}};
    EXPECT_EQ(Write(msg), R"({"id":3,"value":0.1,"list":[1,2]})");
    std::optional<UnitLevelMsg> back = Read<UnitLevelMsg>(Write(msg), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, 0.1f);
    EXPECT_EQ(back->list, msg.list);
    // A float has no 16777217 (2^24 + 1), so the literal is already 16777216; the ".0" marks the
    // number as a float.
    EXPECT_EQ(Write(UnitLevelMsg{0, 16777217.0f, {}}), R"({"id":0,"value":16777216.0,"list":[]})");
    // The float limits round-trip although their shortest text reads back a hair beyond them.
    for (float limit : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
        std::optional<UnitLevelMsg> edge = Read<UnitLevelMsg>(Write(UnitLevelMsg{0, limit, {}}), "test");
        ASSERT_TRUE(edge);
        EXPECT_EQ(edge->value, limit);
    }
    EXPECT_EQ(Read<UnitLevelMsg>(R"({"value":1e39})", "test")->value, 1.5f)
        << "beyond the range keeps the default";
}

TEST(Json, MissingNullAndUnknownKeysKeepInitialValuesSilently) {
    eng::LogCapture log;
    std::optional<UnitLevelMsg> msg = Read<UnitLevelMsg>(R"({"id":7,"value":null,"extra":{"x":1}})", "test");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->id, 7);
    EXPECT_EQ(msg->value, 1.5f);
    EXPECT_TRUE(msg->list.empty());
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
}

TEST(Json, WrongTypesKeepTheInitialValueAndNameTheKey) {
    struct Case {
        const char* text;
        int id;
        float value;
        std::vector<int> list;
        const char* loggedKey;  // nullptr: nothing logged
    };
    // An int field takes 3.0, which has no fraction, but not 1.5, nor 3000000000, which exceeds
    // 2147483647. A float field takes the integer 7 but not true. One bad element refuses the
    // whole list, so [1,"a",3] leaves it empty instead of giving {1, 3}.
    const Case cases[] = {
        {R"({"id":"7"})", 0, 1.5f, {}, "\"id\""},
        {R"({"id":1.5})", 0, 1.5f, {}, "\"id\""},
        {R"({"id":3.0})", 3, 1.5f, {}, nullptr},
        {R"({"id":3000000000})", 0, 1.5f, {}, "\"id\""},
        {R"({"id":-2147483648,"value":7})", INT32_MIN, 7.0f, {}, nullptr},
        {R"({"value":1e39})", 0, 1.5f, {}, "\"value\""},
        {R"({"value":true})", 0, 1.5f, {}, "\"value\""},
        {R"({"list":[1,"a",3]})", 0, 1.5f, {}, "list[1]"},
        {R"({"list":[1,null]})", 0, 1.5f, {}, "\"list\""},
        {R"({"list":{"0":1}})", 0, 1.5f, {}, "\"list\""},
        {R"({"id":2,"list":[4,4,9]})", 2, 1.5f, {4, 4, 9}, nullptr},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        std::optional<UnitLevelMsg> msg = Read<UnitLevelMsg>(c.text, "GameData/t");
        ASSERT_TRUE(msg) << c.text;
        EXPECT_EQ(msg->id, c.id) << c.text;
        EXPECT_EQ(msg->value, c.value) << c.text;
        EXPECT_EQ(msg->list, c.list) << c.text;
        if (c.loggedKey != nullptr) {
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.loggedKey)) << c.text;
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData/t")) << c.text;
        } else {
            EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << c.text;
        }
    }
}

TEST(Json, AWrongTypeRepeatedOverRowsIsLoggedOncePerRead) {
    eng::LogCapture log;
    // The id is wrong in rows 0, 2 and 3 and the value in row 2. These four bad fields give two
    // lines, one per key, with the first place and the count.
    std::optional<Table> table =
        Read<Table>(R"({"rows":[{"id":"a"},{"id":2},{"id":"b","value":"x"},{"id":[]}]})", "GameData/rows");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 4u);
    EXPECT_EQ(table->rows[1].id, 2);
    EXPECT_EQ(table->rows[2].id, 0);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 2);  // one line for "id", one for "value"
    EXPECT_TRUE(log.Contains("\"id\" has the wrong type at rows[0].id"));
    EXPECT_TRUE(log.Contains("(3 times)"));
}

TEST(Json, NestedContainersEnumsAndOptionalsRoundTrip) {
    const std::string text =
        R"({"kind":"Processing","rarity":5,"name":"奶酪","cap":12,"size":[1.25,2],)"
        R"("units":{"3":{"id":3,"value":2.5,"list":[1]},"-1":{"id":-1}},"ratios":{"a":0.5},)"
        R"("rows":[{"id":1}],"open":true,"tier":200})";
    eng::LogCapture log;
    std::optional<Area> area = Read<Area>(text, "test");
    ASSERT_TRUE(area);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
    EXPECT_EQ(area->kind, AreaKind::Processing);
    EXPECT_EQ(area->rarity, Rarity::Rare);
    EXPECT_EQ(area->name, "奶酪");
    EXPECT_EQ(area->cap, 12);
    EXPECT_EQ(area->size[0], 1.25f);
    ASSERT_EQ(area->units.size(), 2u);
    EXPECT_EQ(area->units.at(3).value, 2.5f);
    EXPECT_EQ(area->units.at(-1).value, 1.5f);  // missing field of a nested record keeps its initial value
    EXPECT_EQ(area->ratios.at("a"), 0.5);
    EXPECT_EQ(area->tier, 200);

    // The output is not the input text: 2 comes back as 2.0, for example. So its start is compared
    // with rfind at position 0, which is a prefix test, and a second read and write must then
    // reproduce it exactly.
    const std::string written = Write(*area);
    EXPECT_EQ(
        written.rfind(R"({"kind":"Processing","rarity":5,"name":"奶酪","cap":12,"size":[1.25,2.0],)", 0), 0u)
        << written;
    std::optional<Area> again = Read<Area>(written, "test");
    ASSERT_TRUE(again);
    EXPECT_EQ(Write(*again), written);

    area->cap.reset();
    area->kind = static_cast<AreaKind>(9);  // no member: written as its number, read back the same
    std::optional<Area> undefined = Read<Area>(Write(*area), "test");
    ASSERT_TRUE(undefined);
    EXPECT_FALSE(undefined->cap);
    EXPECT_EQ(undefined->kind, static_cast<AreaKind>(9));
}

TEST(Json, EnumerationsAndMapKeysRejectWhatTheyCannotRead) {
    struct Case {
        const char* text;
        const char* loggedKey;
    };
    // A name must match in case, a map key must read as an int and a map value as a record, size
    // needs exactly two elements, and tier holds 0 to 255, so 256 and -1 are both refused.
    const Case cases[] = {
        {R"({"kind":"dairy"})", "\"kind\""},    {R"({"kind":1.5})", "\"kind\""},
        {R"({"rarity":"Rare"})", "\"rarity\""}, {R"({"units":{"x":{}}})", "\"units\""},
        {R"({"units":{"1":3}})", "\"units\""},  {R"({"size":[1]})", "\"size\""},
        {R"({"tier":256})", "\"tier\""},        {R"({"tier":-1})", "\"tier\""},
        {R"({"cap":"3"})", "\"cap\""},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        std::optional<Area> area = Read<Area>(c.text, "test");
        ASSERT_TRUE(area) << c.text;
        // Comparing the written forms covers all bound fields at once, so a half-filled map or
        // array would show.
        EXPECT_EQ(Write(*area), Write(Area{})) << c.text;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.loggedKey)) << c.text;
    }
    std::optional<Area> byNumber = Read<Area>(R"({"kind":1})", "test");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->kind, AreaKind::Dairy);
}

TEST(Json, UnreadableDocumentsGiveNulloptWithAnErrorAndNeverThrow) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    // Bytes count from 1: in the first text the stray '}' is byte 11, and empty text fails at byte
    // 1. The last two are valid JSON but not objects, which a record needs; the vector read below
    // accepts an array.
    const Case cases[] = {
        {R"({"id": [1,})", "byte 11"},
        {"", "byte 1"},
        {"\xEF\xBB\xBF{\"id\":1} x", "parse error"},
        {"{\"id\":\"\xFF\"}", "parse error"},
        {"[1,2]", "expected an object"},
        {"null", "expected an object"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(Read<UnitLevelMsg>(c.text, "GameData/broken")) << c.text;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GameData/broken")) << c.text;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.fragment)) << c.text;
    }
    EXPECT_TRUE(Read<UnitLevelMsg>("\xEF\xBB\xBF{\"id\":1}", "bom"));
    EXPECT_EQ(Read<std::vector<int>>("[1,2]", "list"), (std::vector<int>{1, 2}));
}

TEST(Json, WritingNeverThrowsOnBadTextOrNonFiniteFloats) {
    // JSON has no infinity, so null is written; reading that null leaves the field at its initial
    // value.
    UnitLevelMsg msg{1, std::numeric_limits<float>::infinity(), {}};
    EXPECT_EQ(Write(msg), R"({"id":1,"value":null,"list":[]})");
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, which is EF BF BD.
    EXPECT_EQ(Write(std::string("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

TEST(Json, NlohmannConversionsUseTheBinding) {
    eng::LogCapture log;
    auto msg = nlohmann::json::parse(R"({"id":4,"value":"bad"})").get<UnitLevelMsg>();
    EXPECT_EQ(msg.id, 4);
    EXPECT_EQ(msg.value, 1.5f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"value\""));
    // An ordered_json keeps the declared order; a plain json would sort the keys and put list
    // before value.
    nlohmann::ordered_json out = msg;
    EXPECT_EQ(out.dump(), R"({"id":4,"value":1.5,"list":[]})");
}

TEST(Json, ReadResourceFindsTheFileOrReportsThePath) {
    eng::testing_support::TempDir root;
    // The reads below name no extension, yet find both a .json and a .txt file.
    eng::testing_support::WriteFile(root / "GameData/unit.json", R"({"id":9})");
    eng::testing_support::WriteFile(root / "GameData/bad.txt", R"({"id":)");
    eng::Resources::SetRoot(root.Path());
    eng::LogCapture log;
    std::optional<UnitLevelMsg> msg = eng::Json::ReadResource<UnitLevelMsg>("GameData/unit");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->id, 9);
    EXPECT_FALSE(eng::Json::ReadResource<UnitLevelMsg>("GameData/missing"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameData/missing"));
    EXPECT_FALSE(eng::Json::ReadResource<UnitLevelMsg>("GameData/bad"));
    // The text {"id": is six bytes long, so its early end is reported at byte 7.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GameData/bad: parse error at byte 7"));
    // The root is shared state; left set, it would send later lookups to this test's folder.
    eng::Resources::ResetRoot();
}

}  // namespace

// ---- outside and stored text ----

std::string Nested(std::size_t depth, char open, const std::string& inner = "1") {
    // Wraps inner in depth levels: Nested(2, '[') gives [[1]] and Nested(2, '{') gives
    // {"k":{"k":1}}. An object level opens with five bytes, which ExpectDepthLimit uses to compute
    // the error position.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"k\":";
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += open == '[' ? ']' : '}';
    return text;
}

template <typename J>
void ExpectDepthLimit() {
    // The message expected below spells out 64, so a change of kMaxDepth needs a change there too.
    const std::size_t limit = eng::Json::kMaxDepth;
    for (char open : {'[', '{'}) {
        SCOPED_TRACE(std::string(1, open));
        std::string error;
        EXPECT_TRUE(eng::Json::ParseText<J>(Nested(limit, open), error)) << error;
        for (std::size_t depth : {limit + 1, std::size_t{60000}}) {
            EXPECT_FALSE(eng::Json::ParseText<J>(Nested(depth, open), error));
            // The byte of the first bracket past the limit.
            const std::size_t at = open == '[' ? limit : limit * 5;
            EXPECT_EQ(error, "nesting deeper than 64 levels at byte " + std::to_string(at));
        }
    }
    // Brackets inside texts are not levels.
    std::string error;
    // The arrays already use up the limit, so counting one bracket of the text would refuse it.
    // The escaped quote must not end the text either, or the '[' after it would count.
    EXPECT_TRUE(eng::Json::ParseText<J>(Nested(limit, '[', "\"[[[{{\\\"[\""), error)) << error;
}

TEST(JsonParseText, RefusesNestingPastTheLimitBeforeBuildingIt) {
    ExpectDepthLimit<nlohmann::json>();
    ExpectDepthLimit<nlohmann::ordered_json>();
    eng::LogCapture log;
    EXPECT_FALSE(Read<UnitLevelMsg>(R"({"list":)" + Nested(100, '[') + "}", "GameData/deep"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GameData/deep: nesting deeper than 64 levels"));
}

TEST(JsonParseText, FailuresSayWhereAndWhyWithoutQuotingTheText) {
    struct Case {
        std::string text;
        std::string error;
    };
    // These positions count from 1. The unclosed text has 18 bytes, so the error is at 19; the
    // unquoted word starts at byte 8; and for 1e400, in bytes 25 to 29, the last byte is named.
    const Case cases[] = {
        {R"({"uid":"SECRET_UID)",
         "parse error at byte 19: syntax error while parsing value - invalid string: "
         "missing closing quote"},
        {R"({"uid":SECRET_UID})",
         "parse error at byte 8: syntax error while parsing value - invalid literal"},
        {R"({"keys":["a"],"values":[1e400]})", "a number beyond the range of a double at byte 29"},
        {R"({"a":1} SECRET)", "parse error at byte 9: syntax error while parsing value - invalid literal"},
        {"",
         "parse error at byte 1: syntax error while parsing value - unexpected end of input; expected '[', "
         "'{', or a literal"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::Json::ParseText(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // The messages of nlohmann's parser quote the last token read; here the document's content
        // must stay out of the error.
        EXPECT_EQ(error.find("SECRET"), std::string::npos);
        EXPECT_EQ(error.find("1e400"), std::string::npos);
    }
}

TEST(JsonParseText, OrderedObjectsKeepTheFirstPlaceAndTheLastValueOfARepeatedKey) {
    // Small objects are searched as they are, large ones through an index: both keep the same rule.
    for (int keys : {3, 40}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // With three keys the result is k0 holding the object, k1 holding "again", then k2 holding
        // 2: the repeats replace values but add no entries and move nothing, so the size stays at
        // keys.
        text += R"("k1":"again","k0":{"z":1,"a":2}})";
        std::string error;
        std::optional<nlohmann::ordered_json> ordered =
            eng::Json::ParseText<nlohmann::ordered_json>(text, error);
        ASSERT_TRUE(ordered) << error;
        ASSERT_EQ(ordered->size(), static_cast<std::size_t>(keys));
        EXPECT_EQ(ordered->begin().key(), "k0");
        EXPECT_EQ(ordered->begin()->dump(), R"({"z":1,"a":2})") << "the document's order inside, too";
        EXPECT_EQ((*ordered)["k1"], "again");
        EXPECT_EQ(std::next(ordered->begin())->get<std::string>(), "again");
        EXPECT_EQ(*ordered, nlohmann::ordered_json::parse(text)) << "as nlohmann's own reader builds it";
    }
}
