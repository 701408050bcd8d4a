/*
 * Follows a rewarded ad's result from the show call back to the game, together with the settings
 * that path relies on. A test shows an ad, takes the index given to the plugin, computes the
 * matching check value and hands a comma-separated text of status, a second field, index and check
 * to ZepSDKBehaviour::OnAdCallback, which runs the stored callback once and drops the index. The
 * later tests cover masking of such texts and loading of the account values and site address.
 * Those settings are static state shared by the tests, so a test that changes them resets them
 * before it ends.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/zep_sdk.h"
#include "publisher/plugin/zep_sdk_behaviour.h"
#include "publisher_fixture.h"

namespace {

class AdResult : public PublisherTest {
protected:
    // Shows a rewarded ad and returns the callback index the native library was given.
    std::string Show() {
        // The callback writes into the fixture, one entry per delivered result in the form "1
        // success".
        ZepSDK::instance.RewardAdShow("AD_Order_Accept", [this](int ret, std::string msg, std::string) {
            results.push_back(std::to_string(ret) + " " + msg);
        });
        const std::vector<StandInCall> calls = plugin->Calls();
        // back() on an empty vector is undefined, so the emptiness test comes first. ADD_FAILURE
        // is used because the ASSERT macros cannot return from a function with a return value.
        if (calls.empty() || calls.back().method != "adShow") {
            ADD_FAILURE() << "no ad was shown";
            return {};
        }
        // The arguments of adShow are, in order, "1", the unit id's empty slot, the ad's tag and
        // the index; at() throws if the index is absent.
        return calls.back().args.at(3);
    }
    // Uses the tables in force at the time of the call, so a value computed before the settings
    // change no longer matches afterwards.
    std::string Check(const std::string& index) {
        return ZepAdCheckValue(index, PublisherSettings::CheckTables());
    }

    std::vector<std::string> results;
};

TEST_F(AdResult, StandInShowsAndAnswersWithACheckedResult) {
    StartWrapper();
    // The plugin answers inside Show(), so the result already exists when the test finds results
    // empty. That shows delivery waits for the frame even when no other thread is involved.
    plugin->SetAnswer(StandInAnswer::CallingThread);
    Show();
    const StandInCall call = plugin->Calls().back();
    EXPECT_EQ(call.args[0], "1");
    EXPECT_EQ(call.args[1], "") << "the unit id is never sent";
    EXPECT_EQ(call.args[2], "AD_Order_Accept");
    EXPECT_TRUE(results.empty()) << "the result message is delivered on the main thread in a frame";
    h.Step();
    EXPECT_EQ(results, std::vector<std::string>{"1 success"});
    // Delivery also removes the stored callback, so nothing stays registered for an ad that has
    // been answered.
    EXPECT_EQ(ZepSDKBehaviour::PendingAdResults(), 0u);
}

TEST_F(AdResult, RejectedResultsNeverReachTheCaller) {
    StartWrapper();
    // With the plugin silent, the only results are the texts this test passes in.
    plugin->SetAnswer("adShow", StandInAnswer::Never);
    ZepSDKBehaviour* wrapper = ZepSDKBehaviour::Current();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the index and
        // check of the current round come in as arguments.
        std::string (*text)(const std::string& index, const std::string& check);
        const char* log;
    };
    // An accepted text has exactly four fields, "1,0,index,check". The cases vary the field count,
    // the index or the check value, and each names the log line of the stage that refuses it.
    const Case cases[] = {
        {"three fields", [](const std::string& i, const std::string&) { return "1,0," + i; },
         "OnAdCallback data invalid - "},
        {"five fields",
         [](const std::string& i, const std::string& c) { return "1,0," + i + "," + c + ",x"; },
         "OnAdCallback data invalid - "},
        {"unknown index", [](const std::string&, const std::string& c) { return "1,0,nope," + c; },
         "OnAdCallback action not found - "},
        {"wrong check", [](const std::string& i, const std::string&) { return "1,0," + i + ",AAAA"; },
         "OnAdCallback encrypt valid"},
        {"empty", [](const std::string&, const std::string&) { return std::string(); },
         "OnAdCallback data invalid - "},
    };
    for (const Case& c : cases) {
        h.log().Clear();
        // Each round shows a new ad, so a case does not depend on what an earlier refusal did to
        // its index.
        const std::string index = Show();
        // Computed even for the cases that leave it out of their text, because the log is searched
        // for it below.
        const std::string check = Check(index);
        wrapper->OnAdCallback(c.text(index, check));
        EXPECT_TRUE(results.empty()) << c.name;
        EXPECT_EQ(Count(c.log, eng::LogLevel::Error), 1) << c.name;
        // Neither the index nor the check value reaches the log.
        EXPECT_FALSE(h.log().Contains(index)) << c.name;
        EXPECT_FALSE(h.log().Contains(check)) << c.name;
    }
}

TEST_F(AdResult, ASecondResultForTheSameIndexIsRejected) {
    StartWrapper();
    plugin->SetAnswer("adShow", StandInAnswer::Never);
    const std::string index = Show();
    const std::string text = "1,0," + index + "," + Check(index);
    ZepSDKBehaviour::Current()->OnAdCallback(text);
    // The same text, check value included, fails now because the first delivery used up the index.
    // A reward can therefore not be collected twice by repeating a result.
    ZepSDKBehaviour::Current()->OnAdCallback(text);
    // No frame is needed here: OnAdCallback runs the stored callback before it returns when it is
    // called directly.
    EXPECT_EQ(results, std::vector<std::string>{"1 success"});
    EXPECT_EQ(Count("OnAdCallback action not found - "), 1);
}

TEST_F(AdResult, AStatusOtherThanOneIsAnError) {
    StartWrapper();
    plugin->SetAnswer(StandInAnswer::WorkerThread);
    plugin->SetAdStatus("2");
    Show();
    // The answer comes from another thread, so it has to arrive and then be delivered in a frame
    // before results can be read.
    Settle();
    EXPECT_EQ(results, std::vector<std::string>{"0 error"});
}

TEST_F(AdResult, IndicesDifferAndChecksAreBase64OfTheTransform) {
    plugin->SetAnswer("adShow", StandInAnswer::Never);
    StartWrapper();
    const std::string a = Show();
    const std::string b = Show();
    EXPECT_NE(a, b);
    // Sixteen bytes fill five groups of three and one padded group; six groups of four characters
    // make 24.
    EXPECT_EQ(a.size(), 24u) << "Base64 of a 16-byte digest";
    EXPECT_NE(Check(a), Check(b));
    EXPECT_EQ(Check(a), Check(a));
    ZepAdCheckTables other = PublisherSettings::CheckTables();
    // Flips bits 8 to 15 in every entry of the login table, so the outcome does not hinge on which
    // entries this index selects. The change is made to a copy and leaves the shared settings
    // alone.
    for (std::uint32_t& entry : other.login) entry ^= 0x0000FF00u;
    EXPECT_NE(ZepAdCheckValue(a, other), Check(a)) << "the check depends on the shared tables";
}

// The first field survives only when a comma follows it. A text without commas is masked whole,
// since it cannot be told apart from an identifier, and an empty text stays empty.
TEST(AdMessageRedaction, KeepsTheStatusOnly) {
    EXPECT_EQ(RedactAdMessage("1,0,abc==,def=="), "1,***,***,***");
    EXPECT_EQ(RedactAdMessage("1,0,abc"), "1,***,***");
    EXPECT_EQ(RedactAdMessage(""), "");
    EXPECT_EQ(RedactAdMessage("secretlongtext"), "***");
}

}  // namespace

namespace {

TEST(PublisherSettingsFile, ReadsTheAccountValuesAndNeverLogsThem) {
    eng::LogCapture log;
    // The process id keeps test runs in parallel from overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dairy_publisher_" + std::to_string(::getpid()) + ".json");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile opens it.
    auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    // Builds n consecutive numbers from value on: list(3, 2) gives [2,3,4].
    auto list = [](int n, int value) {
        std::string out = "[";
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(value + i);
        return out + "]";
    };

    write(R"({"rewardId":"a1b2c3d4e5f60718","checkTables":[)" + list(32, 1) + "," + list(15, 2) + "," +
          list(32, 3) + "," + list(32, 4) + "]}");
    EXPECT_FALSE(PublisherSettings::LoadFile(file)) << "the second table needs 16 entries";
    // Loading is all or nothing: the valid reward id in the same file is not taken over when a
    // table is wrong.
    EXPECT_EQ(PublisherSettings::RewardUnitId(), PublisherSettings::kPlaceholderRewardId);
    EXPECT_FALSE(log.Contains("a1b2c3d4e5f60718"));

    write(R"({"rewardId":"a1b2c3d4e5f60718","checkTables":[)" + list(32, 1) + "," + list(16, 2) + "," +
          list(32, 3) + "," + list(32, 4) + "]}");
    EXPECT_TRUE(PublisherSettings::LoadFile(file));
    EXPECT_EQ(PublisherSettings::RewardUnitId(), "a1b2c3d4e5f60718");
    // The login table is the second one and starts at 2, so entry 15 holds 2 + 15 = 17.
    EXPECT_EQ(PublisherSettings::CheckTables().login[15], 17u);
    EXPECT_FALSE(log.Contains("a1b2c3d4e5f60718"));

    PublisherSettings::Reset();
    EXPECT_EQ(PublisherSettings::CheckTables(), ZepAdCheckTables::Placeholder());
    std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST(PublisherSettingsFile, TheSiteAddressIsASecureHostOrStaysAsItWas) {
    eng::LogCapture log;
    struct Case {
        const char* address;
        const char* kept;
    };
    // One closing slash is dropped and a port is kept. A path, a user part, an empty host or port
    // and schemes other than https are refused.
    const Case cases[] = {
        {"https://dairy.example.org/", "https://dairy.example.org"},
        {"https://dairy.example.org:8443", "https://dairy.example.org:8443"},
        {"http://dairy.example.org", nullptr},
        {"https://", nullptr},
        {"https://dairy.example.org/landing", nullptr},
        {"https://user@dairy.example.org", nullptr},
        {"https://dairy.example.org:", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        // Without the reset, an address accepted in an earlier round would still be there when a
        // refused one is checked.
        PublisherSettings::Reset();
        EXPECT_EQ(PublisherSettings::SetSiteAddress(c.address), c.kept != nullptr) << c.address;
        EXPECT_EQ(PublisherSettings::SiteAddress(),
                  c.kept ? std::string(c.kept) : std::string(PublisherSettings::kPlaceholderSiteAddress))
            << c.address;
    }
    PublisherSettings::Reset();
    std::string tables;
    for (int n : {32, 16, 32, 32}) {
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += i ? ",1" : "1";
        tables += (tables.empty() ? "" : ",") + list + "]";
    }
    // The closing brace is left off so that each case can append its own siteAddress member or
    // none.
    const std::string head = R"({"rewardId":"a1b2c3d4e5f60718","checkTables":[)" + tables + "]";
    // An address of the wrong type fails the whole load, although the id and tables before it are
    // valid.
    EXPECT_FALSE(PublisherSettings::LoadText(head + R"(,"siteAddress":7})", "test"));
    EXPECT_EQ(PublisherSettings::SiteAddress(), PublisherSettings::kPlaceholderSiteAddress);
    EXPECT_TRUE(PublisherSettings::LoadText(head + R"(,"siteAddress":"https://dairy.example.org"})", "test"));
    EXPECT_EQ(PublisherSettings::SiteAddress(), "https://dairy.example.org");
    // The address is optional, but leaving it out puts the default back instead of keeping the one
    // loaded before.
    EXPECT_TRUE(PublisherSettings::LoadText(head + "}", "test"));
    EXPECT_EQ(PublisherSettings::SiteAddress(), PublisherSettings::kPlaceholderSiteAddress);
    PublisherSettings::Reset();
}

}  // namespace
