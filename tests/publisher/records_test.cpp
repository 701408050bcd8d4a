/*
 * Checks how answer texts from the plugin become records and how option records become text. The
 * parsers treat bad input differently: login and invite records come back as none, the query list
 * keeps the rows read before the failure, and the user record keeps the fields filled so far.
 * Dictionary and number parsing fall back to an empty map and to zero. A test that looks for the
 * logged error sets up its LogCapture before it parses.
 */
#include "publisher/plugin/zep_records.h"
#include "publisher/plugin/zep_sdk.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/log.h"

namespace {

TEST(ZepRecords, LoginDataRequiresItsKeysAndDefaultsTheOptionalOnes) {
    eng::LogCapture log;
    // The text fields without hasData, so in the cases below that key decides whether the record
    // parses.
    const std::string base = R"("uid":"u1","sid":"s1","displayName":"D","photoUrl":"p")";
    std::optional<ZepLoginData> noRegion =
        ZepLoginData::Parse("{" + base + R"(,"hasData":true,"country":null})");
    ASSERT_TRUE(noRegion);
    EXPECT_EQ(noRegion->Uid, "u1");
    EXPECT_TRUE(noRegion->HasData);
    // Region is absent and country is null; both ways of leaving out an optional field end as
    // empty text.
    EXPECT_EQ(noRegion->Region, "");
    EXPECT_EQ(noRegion->Country, "");

    EXPECT_FALSE(ZepLoginData::Parse("{" + base + "}"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ZepLoginData exception - "));
    EXPECT_FALSE(ZepLoginData::Parse("{" + base + R"(,"hasData":"yes"})")) << "a boolean of the wrong kind";
    EXPECT_FALSE(ZepLoginData::Parse("")) << "an empty text is none, without a failure";
    EXPECT_FALSE(ZepLoginData::Parse("[1,2"));
}

TEST(ZepRecords, TextFieldsTakeTheTextFormOfWhateverTheJsonHolds) {
    std::optional<ZepInitData> init = ZepInitData::Parse(
        R"({"os":"android","did":1234,"appv":1.5,"pkgv":"1","sdkv":true,"login_types":"guest",)"
        R"("debug":true,"screen":false,"cki":false})");
    ASSERT_TRUE(init);
    EXPECT_EQ(init->Did, "1234");
    EXPECT_EQ(init->Appv, "1.5");
    // A boolean's text form is the capitalised "True", not JSON's true, so code that compares such
    // a field as text must expect the capital.
    EXPECT_EQ(init->Sdkv, "True");
    EXPECT_TRUE(init->Debug);
}

TEST(ZepRecords, QueryRowsInOrderAndPartialOnFailure) {
    eng::LogCapture log;
    EXPECT_TRUE(ZepLbQueryData::Parse("[]").empty());
    EXPECT_TRUE(ZepLbQueryData::Parse("").empty());
    const std::string row1 =
        R"({"displayName":"a","photoUrl":"","score":5000000000,"country":"CN","current":false})";
    const std::string row2 = R"({"displayName":"b","photoUrl":"","score":7,"country":"SG","current":true})";
    std::vector<ZepLbQueryData> rows = ZepLbQueryData::Parse("[" + row1 + "," + row2 + "]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DisplayName, "a");
    // 5000000000 - 4294967296 = 705032704: the low 32 bits are kept. A score above 2147483647
    // therefore arrives as another number, and the row still parses.
    EXPECT_EQ(rows[0].Score, static_cast<int>(static_cast<std::int32_t>(5000000000LL)))
        << "narrowed to 32 bits";
    EXPECT_TRUE(rows[1].Current);

    // The second row has only its name. It is dropped whole, while the good row before it stays in
    // the result.
    rows = ZepLbQueryData::Parse("[" + row2 + R"(,{"displayName":"c"}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ZepLbQueryData exception - "));
}

TEST(ZepRecords, UserAndInviteRecords) {
    // Parse gives a plain record here and not an optional, so even an empty text yields one, and a
    // caller must look at the fields to see what arrived.
    const ZepGetUserData empty = ZepGetUserData::Parse("");
    EXPECT_EQ(empty.Uid, "");
    EXPECT_FALSE(empty.HasData);
    const ZepGetUserData partial = ZepGetUserData::Parse(R"({"uid":"u","displayName":"n"})");
    EXPECT_EQ(partial.Uid, "u") << "filled as far as it got";
    EXPECT_EQ(partial.PhotoUrl, "");

    std::optional<ZepSocialInviteFromData> from = ZepSocialInviteFromData::Parse(R"({"from":3,"name":null})");
    ASSERT_TRUE(from);
    EXPECT_EQ(from->From, 3);
    EXPECT_EQ(from->Name, "");
    EXPECT_FALSE(ZepSocialInviteFromData::Parse(R"({"from":"3"})"));
}

TEST(ZepRecords, OptionTextForms) {
    EXPECT_EQ(ZepLbQueryOptions(50, 3).ToString(), R"({"size":50,"type":"global","numOfBeforeUser":3})");
    EXPECT_EQ(ZepInitOptions("1.2.3").ToString(),
              R"({"appv":"1.2.3","hideSdkPrivacy":false,"useRegion":false})");
    ZepBannerOptions banner("Banner", "unit");
    // The colour stays null until SetColor is called, which keeps "no colour" apart from black,
    // written as 0.
    EXPECT_EQ(banner.ToDictionary().dump(), R"({"pname":"Banner","color":null,"position":"BottomCenter"})");
    banner.Position = ZepBannerOptions::BannerPosition::TopCanter;
    banner.SetColor(1.0f, 0.5f, 0.0f, 1.0f);
    // 255 * 65536 + 127 * 256 + 0 = 16744192: red, green and blue from the high byte down, with
    // half of 255 cut to 127. Alpha has no part in it: 1 here and 0 in the next test give the same
    // number.
    EXPECT_EQ(banner.ToDictionary().dump(), R"({"pname":"Banner","color":16744192,"position":"TopCanter"})");
}

TEST(ZepRecords, SetColorClampsEachChannel) {
    struct Case {
        float r, g, b;
        int colour;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the second row 2 is held to 1 and -1 to 0, giving 255, 0, 255. NaN fails every ordered
    // comparison, so a clamp does not catch it by itself; it has to come out as 0.
    const Case cases[] = {{1.0f, 0.5f, 0.0f, 16744192},
                          {2.0f, -1.0f, 1.0f, 255 * 65536 + 255},
                          {nan, nan, nan, 0},
                          {0, 0, 0, 0}};
    for (const Case& c : cases) {
        ZepBannerOptions options("p");
        options.SetColor(c.r, c.g, c.b, 0.0f);
        EXPECT_EQ(options.Color, c.colour);
    }
}

TEST(ZepParsers, DictionaryIntAndString) {
    eng::LogCapture log;
    const ZepTextMap map = ZepSDKBase::ParseDictionary(R"({"income":2,"flag":true,"name":"x","no":false})");
    ASSERT_EQ(map.size(), 4u);
    // A map sorted by key would begin with "flag".
    EXPECT_EQ(map.begin()->first, "income") << "the document's order";
    EXPECT_EQ(map.at("income"), "2");
    EXPECT_EQ(map.at("flag"), "True");
    EXPECT_EQ(map.at("no"), "False");
    EXPECT_TRUE(ZepSDKBase::ParseDictionary("").empty());
    // Valid JSON that is not an object gives an empty map, just as the broken text on the next
    // line does.
    EXPECT_TRUE(ZepSDKBase::ParseDictionary("[1]").empty());
    EXPECT_TRUE(ZepSDKBase::ParseDictionary("{").empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ParseDictionary exception - "));

    EXPECT_EQ(ZepSDKBase::ParseInt(""), 0);
    EXPECT_EQ(ZepSDKBase::ParseInt("42"), 42);
    EXPECT_EQ(ZepSDKBase::ParseInt("-3"), -3);
    // One stray character or a value out of range voids the whole number: "4x" is not read as 4,
    // and 99999999999 is not held to the largest int. A caller cannot tell such a failure from a
    // real 0.
    EXPECT_EQ(ZepSDKBase::ParseInt("4x"), 0);
    EXPECT_EQ(ZepSDKBase::ParseInt("99999999999"), 0);
    EXPECT_EQ(ZepSDKBase::ParseString(static_cast<const std::string*>(nullptr)), "");
}

TEST(ZepParsers, TextMapIsWrittenWithEscapes) {
    ZepTextMap map;
    // Quotes, a backslash and a piece that looks like the start of a data object: written without
    // escapes, this value would end early and change the structure around it.
    map["a"] = R"(say "hi" \ ,"data":{)";
    map["b"] = "2";
    const std::string text = ZepTextMapToJson(map);
    EXPECT_EQ(text, R"({"a":"say \"hi\" \\ ,\"data\":{","b":"2"})");
    // Reading the text back must give an equal map, so the writer's escapes have to be the ones
    // the parser undoes.
    EXPECT_EQ(ZepSDKBase::ParseDictionary(text), map);
}

}  // namespace
