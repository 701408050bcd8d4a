// What the plugin, its settings file or a tampered store can hand the game: nothing may crash it, hang it,
// or reach the log in clear.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/scoped_test_env.h"
#include "publisher/abtest/vorn_hw_abtest_config_content.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/vorn_callback_text.h"
#include "publisher/plugin/zep_records.h"
#include "publisher/plugin/zep_sdk.h"
#include "publisher_fixture.h"

namespace {

// Must match the wording of the parser's message, limit included, so it has to change along with
// eng::Json::kMaxDepth.
constexpr const char* kTooDeep = "nesting deeper than 64 levels";

// `depth` levels of arrays around a number.
std::string Arrays(std::size_t depth) {
    // Arrays(2) gives "[[1]]".
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

// Each reader of plugin answers and settings, with the levels its own wrapping takes.
struct Reader {
    const char* name;
    // Has to equal the number of objects and arrays that read puts around the nested text. The
    // callback entry has three: the root, data and content.
    std::size_t outer;
    // The nested text is inserted as it is, so it must be valid JSON by itself.
    std::function<void(const std::string& nested)> read;
};

const Reader kReaders[] = {
    {"ParseDictionary", 1,
     [](const std::string& n) { ZepSDKBase::ParseDictionary(R"({"income":)" + n + "}"); }},
    {"ZepInitData", 1, [](const std::string& n) { ZepInitData::Parse(R"({"os":)" + n + "}"); }},
    {"ZepLoginData", 1, [](const std::string& n) { ZepLoginData::Parse(R"({"uid":)" + n + "}"); }},
    {"ZepGetUserData", 1, [](const std::string& n) { ZepGetUserData::Parse(R"({"uid":)" + n + "}"); }},
    {"ZepLbQueryData", 2,
     [](const std::string& n) { ZepLbQueryData::Parse(R"([{"displayName":)" + n + "}]"); }},
    {"ZepSocialInviteFromData", 1,
     [](const std::string& n) { ZepSocialInviteFromData::Parse(R"({"name":)" + n + "}"); }},
    {"ParseTextList", 1, [](const std::string& n) { ZepSDKBase::ParseTextList("[" + n + "]"); }},
    {"callback", 3,
     [](const std::string& n) {
         // ParseVornCallback hands its reason back instead of logging it. Logging it here lets the
         // test judge this reader by the log like the others.
         std::string why;
         const std::string text = R"({"event":13,"data":{"ret":1,"content":{"income":)" + n + "}}}";
         if (!ParseVornCallback(text, &why)) eng::Log::Error(why);
     }},
    {"callback redaction", 1,
     [](const std::string& n) { eng::Log::Info(RedactCallbackText(R"({"uid":)" + n + "}")); }},
    {"publisher settings", 1,
     [](const std::string& n) { PublisherSettings::LoadText(R"({"rewardId":)" + n + "}", "settings"); }},
    {"stored A/B content", 1,
     [](const std::string& n) {
         eng::Json::Read<VornHwAbtestConfigContent>(R"({"income":)" + n + "}", "st");
     }},
};

TEST(HostileInput, EveryReaderTakesNestingAtTheLimitAndRefusesItPast) {
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // The wrapping counts towards the limit: for the callback 64 - 3 = 61 inner levels are
        // still accepted and 62 are refused.
        const std::size_t inner = eng::Json::kMaxDepth - reader.outer;
        {
            eng::LogCapture log;
            reader.read(Arrays(inner));
            EXPECT_FALSE(log.Contains(kTooDeep));
        }
        // The reproduction: 60,000 levels overflowed the stack where a writer or the masking recursed.
        for (std::size_t depth : {inner + 1, std::size_t{60000}}) {
            // A new capture for each depth, so a message from the previous read cannot satisfy
            // this check.
            eng::LogCapture log;
            reader.read(Arrays(depth));
            // The redaction's outcome is itself a log text, so it reports refused input by a
            // substitute text and not by an error.
            if (std::string(reader.name) == "callback redaction")
                EXPECT_TRUE(log.Contains("<text that is not JSON"));
            else
                EXPECT_TRUE(log.Contains(eng::LogLevel::Error, kTooDeep)) << depth;
        }
    }
}

TEST(HostileInput, ParserErrorsSayWhereAndWhyButNeverQuoteTheAnswer) {
    eng::LogCapture log;
    // The inputs fail in different ways: a string cut off at the end, a bare word in place of a
    // value, and further down a number too large for a double.
    ZepLoginData::Parse(R"({"uid":"SECRET_UID_4711)");
    ZepLoginData::Parse(R"({"uid":SECRET_UID_4711})");
    ZepSDKBase::ParseDictionary(R"({"income":SECRET_UID_4711})");
    ZepLbQueryData::Parse(R"([{"displayName":1e999}])");
    ZepSDKBase::ParseTextList(R"(["SECRET_UID_4711)");
    PublisherSettings::LoadText(R"({"rewardId":"SECRET_UID_4711)", "settings");
    // A value of the wrong type in callback data names the type, not the value.
    ReadVornData<VornHwLoginData>(nlohmann::json::parse(R"({"ret":"SECRET_UID_4711"})"), 1);
    // Seven reads were made above, and each must leave at least one warning or error.
    EXPECT_GE(log.CountAtLeast(eng::LogLevel::Warning), 7);
    EXPECT_TRUE(log.Contains("ZepLoginData exception - parse error at byte"));
    EXPECT_TRUE(log.Contains("found string"));
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_FALSE(log.Contains("1e999"));
}

class Settings : public ::testing::Test {
protected:
    // Resetting in the destructor also covers a test that an ASSERT ends early.
    ~Settings() override { PublisherSettings::Reset(); }
    eng::testing_support::TempDir dir;
};

TEST_F(Settings, OnlyASmallRegularFileIsReadAndNothingBlocks) {
    // Builds four tables that count up from 0, the second with 16 entries and the others with 32,
    // as the loader requires.
    const std::string valid = [] {
        std::string tables = "[";
        for (int t = 0; t < 4; ++t) {
            tables += t ? ",[" : "[";
            for (int i = 0, n = t == 1 ? 16 : 32; i < n; ++i) tables += (i ? "," : "") + std::to_string(i);
            tables += "]";
        }
        return R"({"rewardId":"0123456789abcdef","checkTables":)" + tables + "]}";
    }();
    eng::testing_support::WriteFile(dir / "valid.json", valid);
    // Trailing spaces keep the text valid JSON, so its size is the only ground for refusing it.
    eng::testing_support::WriteFile(dir / "large.json",
                                    valid + std::string(PublisherSettings::kMaxFileBytes, ' '));
    eng::testing_support::WriteFile(dir / "mode000.json", valid);
    // Mode 0000 keeps out an ordinary user but not root, so this case depends on running without
    // root's override.
    chmod((dir / "mode000.json").c_str(), 0000);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader
    // that opened it that way would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder");

    struct Case {
        std::filesystem::path file;
        const char* why;  // nullptr: read
    };
    // /dev/zero never ends, so reading it to the end would not return. The folder, the missing
    // file and the unreadable one must each report their own reason.
    const Case cases[] = {
        {dir / "valid.json", nullptr},
        {dir / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "folder", "not a regular file"},
        {dir / "missing.json", "No such file or directory"},
        {dir / "mode000.json", "Permission denied"},
        {dir / "large.json", "a settings file may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        PublisherSettings::Reset();
        eng::testing_support::ScopedFilePermissions asAPlayer;
        eng::LogCapture log;
        EXPECT_EQ(PublisherSettings::LoadFile(c.file), c.why == nullptr);
        if (c.why) {
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cannot read " + c.file.string() + ": "));
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.why));
            EXPECT_EQ(PublisherSettings::RewardUnitId(), PublisherSettings::kPlaceholderRewardId);
        } else {
            EXPECT_EQ(PublisherSettings::RewardUnitId(), "0123456789abcdef");
        }
    }
}

class HostileAnswers : public PublisherTest {};

TEST_F(HostileAnswers, AnAbAnswerNestedSixtyThousandDeepIsRefusedAndTheGameRunsOn) {
    StartWrapper();
    // The object is level 1 and its prefix fills bytes 0 to 9. The brackets at bytes 10 to 72 are
    // levels 2 to 64, so the one at byte 73 is the first past the limit.
    plugin->SetAbtestConfig(R"({"income":)" + Arrays(60000) + R"(,"order_reward":"2"})");
    MyVornHwSDK::Instance()->AbtestConfig();
    Settle(2);
    EXPECT_EQ(Count("ParseDictionary exception - nesting deeper than 64 levels at byte 73"), 1);
    // A refused answer ends up as an empty dictionary; the valid order_reward entry behind the
    // nesting is dropped with the rest.
    EXPECT_EQ(Count("VornHw::AbtestConfig字典 data 为空字典"), 1);
    h.Step(5);
}

}  // namespace
