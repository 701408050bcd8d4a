/*
 * Runs the wallet of a started World and checks what it holds, what it refuses and what gets
 * stored. The tests change amounts through MainMgr and then compare up to three places: the value
 * in memory, PlayerPrefs, and the preference file read by a second store. Around that core they
 * check what follows from a change or shares the manager: events, ledger figures, the diamond
 * generator, deferred pop-ups, the event's sum and the leaderboard. Preferences written before
 * Start stand for a returning player, and Travel moves the same player to another world. Listeners
 * are local objects, so a test detaches them before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "framework/game_event_key.h"
#include "framework/ledger/figure_board.h"
#include "framework/ledger/ledger_writer.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/limited_activity_mgr.h"

namespace {

using economy_test::World;
using eng::PlayerPrefs;
using eng::PreferenceStore;

// What the preference file holds now, as a fresh process would read it after a kill.
class OnDisk {
public:
    // Opens a second store on the same file, so changes that PlayerPrefs holds but has not saved
    // do not show here.
    OnDisk() : store_(PlayerPrefs::Store().File()) {}
    // No wallet amount is negative, so -1 can only mean that the key is missing.
    float Float(const std::string& key) const { return store_.GetFloat(key, -1.0f); }
    std::string Text(const std::string& key) const { return store_.GetString(key, ""); }
    bool Has(const std::string& key) const { return store_.HasKey(key); }

private:
    eng::PreferenceStore store_;
};

// Counts the events of one key.
class EventCounter : public IEventListener {
public:
    // The counter is registered by address and must be detached before it goes out of scope.
    bool HandleEvent(uint32_t key, const EventParams& paramList) override {
        (void)key;
        last = paramList;
        ++count;
        return true;
    }
    // Counts from the moment of attaching and is not reset, so later expectations in a test
    // include the earlier events.
    int count = 0;
    EventParams last;
};

// A row with the same key for both worlds marks a currency that the worlds share; the travel test
// tells them apart by this.
struct CurrencyCase {
    ResourcesType type;
    const char* keyWorld1;
    const char* keyWorld101;
    float firstStart;
};

// Money starts with the start money of the tables; electricity with the generator units' values (50 + 30).
const std::vector<CurrencyCase>& Currencies() {
    // Static, so the reference handed out stays valid and the rows are built once.
    static const std::vector<CurrencyCase> cases = {
        {ResourcesType::Money, "st_money_1", "st_money_101", 100.0f},
        {ResourcesType::Coin, "st_coin_1", "st_coin_101", 0.0f},
        {ResourcesType::Diamond, "st_diamond_normal", "st_diamond_normal", 0.0f},
        {ResourcesType::Ticket, "st_ticket_normal", "st_ticket_normal", 0.0f},
        {ResourcesType::Electricity, "st_electricity_1", "st_electricity_101", 80.0f},
        {ResourcesType::Achievement, "st_achievement_1", "st_achievement_101", 0.0f},
    };
    return cases;
}

// Reads each currency by its own getter because GetCurResources has no answer for Achievement. A
// type without a wallet value, such as Star, gives -1.
float Held(MainMgr* main, ResourcesType type) {
    switch (type) {
        case ResourcesType::Money:
            return main->Money();
        case ResourcesType::Coin:
            return main->Coin();
        case ResourcesType::Diamond:
            return main->Diamond();
        case ResourcesType::Ticket:
            return main->Ticket();
        case ResourcesType::Electricity:
            return main->Electricity();
        case ResourcesType::Achievement:
            return main->Achievement();
        default:
            return -1.0f;
    }
}

TEST(Wallet, EachCurrencyAddsAndPaysUnderItsKey) {
    World world;
    world.Start();
    MainMgr* main = world.main;
    for (const CurrencyCase& c : Currencies()) {
        SCOPED_TRACE(eng::EnumName(c.type));
        EXPECT_FLOAT_EQ(Held(main, c.type), c.firstStart);

        main->AddRescoure(0.0f, c.type, "test");
        // A negative gain must be ignored, or it would take money without the check a payment goes
        // through.
        main->AddRescoure(-5.0f, c.type, "test");
        EXPECT_FLOAT_EQ(Held(main, c.type), c.firstStart);

        // 25.5 has an exact float form, so the sums here carry no rounding.
        main->AddRescoure(25.5f, c.type, "test");
        const float held = c.firstStart + 25.5f;
        EXPECT_FLOAT_EQ(Held(main, c.type), held);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.keyWorld1, -1.0f), held);

        // A cost of 0 is always affordable and takes nothing; a cost above the held amount takes nothing.
        EXPECT_TRUE(main->UseRescoure(0.0f, c.type, ""));
        EXPECT_FALSE(main->UseRescoure(held + 1.0f, c.type, "test"));
        EXPECT_FALSE(main->IsEnoughResouce(held + 1.0f, c.type));
        EXPECT_FLOAT_EQ(Held(main, c.type), held);

        // Paying the whole amount must work: the price may equal what is held, it just may not
        // exceed it.
        EXPECT_TRUE(main->UseRescoure(held, c.type, "test"));
        EXPECT_FLOAT_EQ(Held(main, c.type), 0.0f);
        // The emptied wallet is stored as 0 and not removed, which the default of -1 would reveal.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.keyWorld1, -1.0f), 0.0f);
    }
    // Achievement can be added and paid, yet this lookup does not know it: it logs an error and
    // returns -1.
    EXPECT_FLOAT_EQ(main->GetCurResources(ResourcesType::Achievement), -1.0f);
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "Achievement 数据未添加！！！"));
    // A NaN price is never paid.
    EXPECT_FALSE(main->UseRescoure(std::nanf(""), ResourcesType::Money, "test"));
}

TEST(Wallet, StarIsNoWalletValueAndOnlyRaisesTheProgressEvent) {
    World world;
    world.Start();
    EventCounter progress;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::UpdateStarProgress, &progress);
    EXPECT_FALSE(world.main->IsEnoughResouce(5.0f, ResourcesType::Star));
    EXPECT_FALSE(world.main->UseRescoure(5.0f, ResourcesType::Star, ""));
    world.main->AddRescoure(5.0f, ResourcesType::Star, "test");
    // Several frames give the event time to arrive and would also show it being raised twice.
    world.harness.Step(3);
    EXPECT_EQ(progress.count, 1);
    // The star sum grows through bought levels; adding the Star resource leaves it and m_iStar
    // alone.
    EXPECT_FLOAT_EQ(world.main->SumOfUpgradeValue(), 0.0f);
    EXPECT_EQ(world.main->m_iStar, 0);
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::UpdateStarProgress, &progress);
}

TEST(Wallet, DiamondsAndTicketsAreSharedTheRestBelongsToTheWorld) {
    World world;
    world.Start();
    for (const CurrencyCase& c : Currencies()) world.main->AddRescoure(7.0f, c.type, "test");

    world.Travel(101);
    for (const CurrencyCase& c : Currencies()) {
        SCOPED_TRACE(eng::EnumName(c.type));
        // Compares the texts of the keys; two plain char pointers would compare addresses instead.
        const bool shared = std::string(c.keyWorld1) == c.keyWorld101;
        // Shared currencies arrive with the 7 added in world 1. The rest start afresh: money shows
        // 100 in world 101, not 107.
        EXPECT_FLOAT_EQ(Held(world.main, c.type), shared ? 7.0f : c.firstStart);
    }
}

TEST(Wallet, TheStartMoneyIsGrantedOncePerWorldAndSavedWithItsFlag) {
    World world;
    world.Start();
    EXPECT_FLOAT_EQ(world.main->Money(), 100.0f);
    {
        // Money and the flag that it was given are on the device together.
        OnDisk disk;
        EXPECT_FLOAT_EQ(disk.Float("st_money_1"), 100.0f);
        // The flag is looked up in the saved text of world 1's ints. Money without the flag would
        // be granted again at the next start, the flag without the money would lose the grant.
        EXPECT_NE(disk.Text("data_int1").find("\"st_first_load_scene_1\""), std::string::npos);
    }
    // Spending first makes a second grant visible: 70 is the kept wallet, 170 would be the start
    // money added once more.
    ASSERT_TRUE(world.main->UseRescoure(30.0f, ResourcesType::Money, "test"));

    world.Travel(101);
    EXPECT_FLOAT_EQ(world.main->Money(), 100.0f);
    world.Travel(1);
    EXPECT_FLOAT_EQ(world.main->Money(), 70.0f);
}

TEST(Wallet, APurchaseReachesTheDeviceTogetherWithWhatItBought) {
    World world;
    world.Start();
    BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance();
    // UpgradeUnit raises only units of the building shown, so the purchase below needs this
    // selection.
    ctrl->UpdateSelecteBuilding(BAreaType::Dairy, 11);

    // The unit row's price of level 0 is 10.
    EXPECT_TRUE(world.main->PayFor(10.0f, ResourcesType::Money, "upgrade",
                                   [&] { return ctrl->UpgradeUnit(110101); }));
    // PayFor has saved by itself; the test makes no save call of its own.
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    {
        OnDisk disk;
        // 100 of start money less the price of 10.
        EXPECT_FLOAT_EQ(disk.Float("st_money_1"), 90.0f);
        EXPECT_NE(disk.Text("data_int1").find("\"st_unit_level_1_101_110101\""), std::string::npos);
        // The star sum of the bought level too.
        EXPECT_FLOAT_EQ(disk.Float("SumOfUpgradeValue1"), 1.0f);
    }

    // Nothing bought, nothing paid: a unit that is not in the building, or a price the wallet cannot cover.
    EXPECT_FALSE(world.main->PayFor(10.0f, ResourcesType::Money, "upgrade",
                                    [&] { return ctrl->UpgradeUnit(120401); }));
    // Records whether the purchase step ran at all. With 90 held and a price of 1000 it must not,
    // or the goods would be handed over unpaid.
    bool asked = false;
    EXPECT_FALSE(world.main->PayFor(1000.0f, ResourcesType::Money, "upgrade", [&] { return asked = true; }));
    EXPECT_FALSE(asked);
    // Still 90 after both refusals: a purchase that returns false costs nothing either.
    EXPECT_FLOAT_EQ(world.main->Money(), 90.0f);
}

TEST(Wallet, TheSaveStoreReachesTheDeviceWhenTheAppPausesAndQuits) {
    World world;
    world.Start();
    DataMgr::SetInt("paused_flag", 3);
    // Nothing has been saved explicitly, so finding the flag in the file proves that the pause
    // wrote it.
    world.harness.engine().RaisePause(true);
    EXPECT_NE(OnDisk().Text("data_int1").find("\"paused_flag\""), std::string::npos);
    // The app resumes before the second flag is set, so that flag can only reach the file through
    // the quit.
    world.harness.engine().RaisePause(false);

    DataMgr::SetInt("quit_flag", 4);
    world.harness.engine().RaiseQuit();
    EXPECT_NE(OnDisk().Text("data_int1").find("\"quit_flag\""), std::string::npos);
}

TEST(Wallet, ClearingAWorldDeletesItsWalletStarSumAndSaveButNotTheSharedCurrencies) {
    World world;
    world.Start();
    const std::vector<std::string> worldKeys = {"st_money_101",         "st_coin_101",
                                                "st_electricity_101",   "st_achievement_101",
                                                "SumOfUpgradeValue101", "offline_timestamp_new101"};
    for (const std::string& key : worldKeys) PlayerPrefs::SetFloat(key, 5.0f);
    // The form in which the save store keeps a world's ints: two lists, with names and values at
    // matching places.
    PlayerPrefs::SetString("data_int101", R"({"keys":["a"],"values":[1]})");
    world.main->AddRescoure(9.0f, ResourcesType::Diamond, "test");

    // World 101 is cleared while world 1 is running, so the running wallet must come through
    // untouched.
    world.main->ClearSceneSave(101);
    for (const std::string& key : worldKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("data_int101"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("st_diamond_normal"), 9.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("st_money_1"), 100.0f);
}

TEST(Wallet, TheDiamondGeneratorAsksOnceUntilItsDiamondsAreCollected) {
    World world;
    world.Start();
    EventCounter asks;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowCreateDiamond, &asks);
    // Manager 206 hired: the generator counts a second a second; its period is 5 s for 2 diamonds.
    DataMgr::SetInt("st_diretor_level_206", 1);

    // Longer than one period of 5 s, so a request is already due and only the missing daily reward
    // holds it back.
    world.harness.StepSeconds(7.0);
    EXPECT_EQ(asks.count, 0) << "not before the daily reward is done";
    world.main->IsOverAwake = true;
    PanelStatus::SetIsPopUpShow(true);
    world.harness.StepSeconds(2.0);
    EXPECT_EQ(asks.count, 0) << "not while a pop-up shows";
    PanelStatus::SetIsPopUpShow(false);
    // More than one period has passed by now, yet only one request is made until the diamonds are
    // collected.
    world.harness.StepSeconds(5.0);
    EXPECT_EQ(asks.count, 1);

    int periods = 0;
    // Counts whole periods only. With 14 s on the counter that would be 2 periods, 4 diamonds and
    // 4 s left over.
    const int diamonds = world.main->GetNowCreateDiamondNumber(periods);
    EXPECT_EQ(periods, eng::TruncToInt(world.main->CreateDiamondTime / 5.0f));
    EXPECT_EQ(diamonds, periods * 2);
    // The started period is not lost: collecting takes off the paid periods and keeps the rest for
    // the next one.
    const float left = world.main->CreateDiamondTime - 5.0f * static_cast<float>(periods);
    world.main->GetCreateDiamond(diamonds, periods);
    EXPECT_FLOAT_EQ(world.main->Diamond(), static_cast<float>(diamonds));
    EXPECT_FLOAT_EQ(world.main->CreateDiamondTime, left);
    // The rest is stored as well, so a restart neither loses the started period nor pays a
    // collected one again.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DirectorCreateDiamondTime"), left);

    // Whatever the rest was, 6 s more complete a period of 5, and after the collection the
    // generator may ask again.
    world.harness.StepSeconds(6.0);
    EXPECT_EQ(asks.count, 2);
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowCreateDiamond, &asks);
}

TEST(Wallet, DeferredPopUpsRunInOrderOnlyWhileTheScreenIsFree) {
    World world;
    world.Start();
    std::vector<int> ran;
    MainMgr* main = world.main;
    // Without an owner the action is bound to no object and runs once the screen is free.
    main->EnqueueCloseUIAction(nullptr, [&] { ran.push_back(1); });
    main->EnqueueCloseUIAction(nullptr, [&] {
        ran.push_back(2);
        // Queued during a pass: waits for the next one.
        main->EnqueueCloseUIAction(nullptr, [&] { ran.push_back(3); });
    });
    eng::GameObject* owner = world.harness.CreateObject("Screen");
    main->EnqueueCloseUIAction(owner, [&] { ran.push_back(99); });
    // The owner is gone before any pass runs, so its action is dropped; 99 must not turn up in any
    // of the checks below.
    eng::Destroy(owner);

    // A locked camera alone is enough to hold the queue back, and so is a pop-up, which is tried
    // next with the camera free.
    main->CameraDragCtrl = false;
    world.harness.StepSeconds(2.5);
    EXPECT_TRUE(ran.empty());
    main->CameraDragCtrl = true;
    PanelStatus::SetIsPopUpShow(true);
    world.harness.StepSeconds(2.5);
    EXPECT_TRUE(ran.empty());
    PanelStatus::SetIsPopUpShow(false);
    // Time for one pass. Actions 1 and 2 run in it in the order they were queued, while 3, queued
    // by 2, is left for the pass after.
    world.harness.StepSeconds(1.15);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    world.harness.StepSeconds(1.15);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The run's figure of a name; NaN when the board has none.
double FigureOf(const std::string& name) {
    // Takes a figure stored as a double or as an integer and returns either as a double. One of
    // another kind counts as missing, and the NaN returned then fails every comparison.
    for (const Figure& figure : FigureBoard::Current().Read())
        if (figure.name == name) {
            if (const double* value = std::get_if<double>(&figure.value)) return *value;
            if (const std::int64_t* value = std::get_if<std::int64_t>(&figure.value))
                return static_cast<double>(*value);
        }
    return std::nan("");
}

TEST(Wallet, TheFiguresShowTheWalletAndEveryChangeBySourceDuringTheLedgerMinute) {
    World world;
    world.Start();
    EXPECT_DOUBLE_EQ(FigureOf("money"), 100.0);
    EXPECT_DOUBLE_EQ(FigureOf("pay.start_money.money"), 100.0);
    world.main->AddRescoure(5.0f, ResourcesType::Money, "farm");
    world.main->AddRescoure(7.0f, ResourcesType::Money, "farm");
    world.main->UseRescoure(3.0f, ResourcesType::Money, "upgrade");
    // A change with an empty source name is filed under "unnamed" and not dropped.
    world.main->AddRescoure(2.0f, ResourcesType::Coin, "");
    EXPECT_DOUBLE_EQ(FigureOf("pay.farm.money"), 12.0);
    // Payments count as negative, so a source's figure is its gains less its costs.
    EXPECT_DOUBLE_EQ(FigureOf("pay.upgrade.money"), -3.0);
    EXPECT_DOUBLE_EQ(FigureOf("pay.unnamed.coin"), 2.0);
    // 100 of start money, 5 and 7 gained, 3 paid.
    EXPECT_DOUBLE_EQ(FigureOf("money"), 109.0);

    // The frame that reaches the whole minute still belongs to it (its ledger line shows the whole minute);
    // the next starts counting again, with or without a ledger.
    world.harness.StepUntil([] { return eng::Time::realtimeSinceStartupAsDouble() >= 60.0 - 1e-6; }, 7200);
    EXPECT_EQ(LedgerWriter::CurrentLine(), 1);
    EXPECT_DOUBLE_EQ(FigureOf("pay.farm.money"), 12.0);
    world.harness.Step();
    EXPECT_EQ(LedgerWriter::CurrentLine(), 2);
    // The source stays on the board with 0; had it been removed, FigureOf would give NaN.
    EXPECT_DOUBLE_EQ(FigureOf("pay.farm.money"), 0.0);
    world.main->AddRescoure(4.0f, ResourcesType::Money, "farm");
    EXPECT_DOUBLE_EQ(FigureOf("pay.farm.money"), 4.0);
    EXPECT_DOUBLE_EQ(FigureOf("pay.upgrade.money"), 0.0);
    // Only the figures start again each minute. The ledger's total runs on: 12 from the first
    // minute and 4 from the second.
    EXPECT_DOUBLE_EQ(world.main->ledger.Total({"farm", ResourcesType::Money}), 16.0);
}

TEST(Wallet, ChangesWithoutAChannelAreFiledUnderTheInnermostLiveSource) {
    World world;
    world.Start();
    {
        // The source counts for as long as this object lives, so the braces in this test decide
        // which name a change gets.
        MainMgr::LedgerSource press("press");
        world.main->AddRescoure(6.0f, ResourcesType::Money);
        {
            // While both are alive the inner one takes the changes.
            MainMgr::LedgerSource row("unit_upgrade");
            world.main->UseRescoure(2.0f, ResourcesType::Money);
            // A channel names its own change.
            world.main->UseRescoure(1.0f, ResourcesType::Money, "shop");
        }
        // The inner source has ended with its block, so "press" is current again.
        world.main->AddRescoure(1.0f, ResourcesType::Coin);
    }
    // No source is alive any more, and the change falls to "unnamed".
    world.main->AddRescoure(3.0f, ResourcesType::Money);
    const auto total = [&](const char* name, ResourcesType type) {
        return world.main->ledger.Total({name, type});
    };
    EXPECT_DOUBLE_EQ(total("press", ResourcesType::Money), 6.0);
    EXPECT_DOUBLE_EQ(total("press", ResourcesType::Coin), 1.0);
    EXPECT_DOUBLE_EQ(total("unit_upgrade", ResourcesType::Money), -2.0);
    // The named channel wins over the live source, which is why "unit_upgrade" shows -2 and not
    // -3.
    EXPECT_DOUBLE_EQ(total("shop", ResourcesType::Money), -1.0);
    EXPECT_DOUBLE_EQ(total("unnamed", ResourcesType::Money), 3.0);
    // A source that did not end properly would still be current here and would collect later
    // changes that are not its own.
    EXPECT_TRUE(MainMgr::LedgerSource::Current().empty());
}

// A stored amount must be a count of money: NaN would make every price affordable, and a negative or endless
// amount is no wallet. An amount stored as an int or a text still reads as the number it holds.
TEST(Wallet, AStoredAmountIsReadAsTheNumberItHoldsAndAnythingElseLoadsAsZeroKeptAside) {
    struct Case {
        const char* what;
        const char* key;
        // The type held here matters as much as the value: it decides which PlayerPrefs setter
        // stores the amount.
        PreferenceStore::Value stored;
        ResourcesType type;
        float loaded;
        // The text kept under key + "_unreadable"; none when the amount reads.
        const char* aside;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"NaN", "st_money_1", nan, ResourcesType::Money, 0.0f, "nan"},
        {"infinite", "st_coin_1", inf, ResourcesType::Coin, 0.0f, "inf"},
        {"negative", "st_diamond_normal", -50.0f, ResourcesType::Diamond, 0.0f, "-50"},
        {"a text that is no number", "st_money_1", std::string("lots"), ResourcesType::Money, 0.0f, "lots"},
        {"a text of NaN", "st_money_1", std::string("nan"), ResourcesType::Money, 0.0f, "nan"},
        // Electricity that does not read is none, not the first start's cap.
        {"negative electricity", "st_electricity_1", -1.0f, ResourcesType::Electricity, 0.0f, "-1"},
        {"money as a text", "st_money_1", std::string("12345.5"), ResourcesType::Money, 12345.5f, nullptr},
        {"money as an int", "st_money_1", 12345, ResourcesType::Money, 12345.0f, nullptr},
        {"tickets as an int", "st_ticket_normal", 3, ResourcesType::Ticket, 3.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The callback stores the amount before Start, so the wallet meets it when it loads.
        World world(1, true, [&](economy_test::Tables&) {
            // A returning player: no start money on top.
            PlayerPrefs::SetString("data_int1", R"({"keys":["st_first_load_scene_1"],"values":[1]})");
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    // The branch is picked at compile time, since each setter takes only its own
                    // type; with a plain if, a string would also have to compile as an argument of
                    // SetInt.
                    if constexpr (std::is_same_v<V, int>)
                        PlayerPrefs::SetInt(c.key, value);
                    else if constexpr (std::is_same_v<V, float>)
                        PlayerPrefs::SetFloat(c.key, value);
                    else
                        PlayerPrefs::SetString(c.key, value);
                },
                c.stored);
            PlayerPrefs::Save();
        });
        world.Start();
        // Text and ints are converted and load as normal, 12345.5 and 3 among them; the rest load
        // as 0.
        EXPECT_FLOAT_EQ(Held(world.main, c.type), c.loaded);
        const std::string aside = std::string(c.key) + "_unreadable";
        // Counts the log lines about the wallet, so that a bad amount is reported exactly once and
        // a readable one not at all.
        int said = 0;
        for (const eng::LogRecord& record : world.harness.log().Records())
            if (record.text.find("the wallet's") != std::string::npos) ++said;
        if (!c.aside) {
            EXPECT_FALSE(PlayerPrefs::HasKey(aside));
            EXPECT_EQ(said, 0);
            continue;
        }
        EXPECT_EQ(PlayerPrefs::GetString(aside), c.aside);
        // The bad value is replaced by a real 0 under its own key, so the next start reads a
        // normal amount. The original text survives only under the second key.
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), 0.0f);
        EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, std::string("\"") + c.key + "\""));
        EXPECT_EQ(said, 1);
        // A price of 1 must be refused. With the NaN still in the wallet, a check written as "held
        // is less than price" would let it through.
        EXPECT_FALSE(world.main->IsEnoughResouce(1.0f, c.type));
        EXPECT_FALSE(world.main->UseRescoure(1.0f, c.type, "test"));
    }
}

TEST(Wallet, AnAmountThatWouldNotBeFiniteIsNeverHeldNorWritten) {
    World world;
    world.Start();
    MainMgr* main = world.main;
    // Still finite: a float reaches about 3.4e38. The same gain once more would make 6e38, which a
    // float can only hold as infinity.
    main->AddRescoure(3.0e38f, ResourcesType::Money, "test");
    // Read back and not computed, because the 100 of start money vanish in the rounding of so
    // large a float.
    const float held = main->Money();
    world.harness.log().Clear();
    main->AddRescoure(3.0e38f, ResourcesType::Money, "test");
    // Here the gain itself is infinite, so it must be refused even though the wallet holds 0.
    main->AddRescoure(std::numeric_limits<float>::infinity(), ResourcesType::Coin, "test");
    EXPECT_FLOAT_EQ(main->Money(), held);
    // The refused gain must leave the stored amount as it was, not just the one in memory.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("st_money_1"), held);
    EXPECT_FLOAT_EQ(main->Coin(), 0.0f);
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "Money would become inf"));
    EXPECT_TRUE(world.harness.log().Contains(eng::LogLevel::Error, "Coin would become inf"));
    // The last step before the store refuses NaN by itself, so a caller that skips the checks in
    // AddRescoure cannot write it either.
    main->SaveRes("st_money_1", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("st_money_1"), held);

    // A wallet field that is NaN in memory covers no price.
    main->SetMoney(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(main->IsEnoughResouce(5.0f, ResourcesType::Money));
    EXPECT_FALSE(main->UseRescoure(5.0f, ResourcesType::Money, "test"));
    // Asking for 5 from a wallet that covers nothing yields 0, not NaN.
    EXPECT_FLOAT_EQ(main->GetRescoures(5.0f, ResourcesType::Money, false), 0.0f);
}

}  // namespace

// The event's sum (world 101 only) and the leaderboard hear each gain of money through the wallet's event; a
// leaderboard still asleep hears nothing, so it cannot overwrite the stored score it has not read yet.
TEST(Wallet, MoneyGainsReachTheEventSumOfTheEventWorldAndAnAwakeLeaderboard) {
    World world(101);
    // The score of an earlier session, stored before the world starts.
    PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, 40.0f);
    LeaderboardPanel* board = nullptr;
    world.harness.Build([&] {
        eng::GameObject* holder = world.harness.CreateObject("Leaderboard");
        // Switched off before the component is added, so the panel does not wake and has not read
        // the stored 40.
        holder->SetActive(false);
        board = holder->AddComponent<LeaderboardPanel>();
    });
    world.Start();
    LimitedActivityMgr* activity = LimitedActivityMgr::Instance();
    // The manager is a shared instance and may already hold a sum, so the checks measure the
    // growth from here.
    const float before = activity->SumOfMoney;

    world.main->AddRescoure(10.0f, ResourcesType::Money, "test");
    // Coins are added to show that only money counts for the event's sum.
    world.main->AddRescoure(3.0f, ResourcesType::Coin, "test");
    EXPECT_FLOAT_EQ(activity->SumOfMoney, before + 10.0f);
    // A sleeping panel that added 10 to its own empty score would have written 10 over the stored
    // 40.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f), 40.0f);

    // Waking up makes the panel read the stored 40, and the next gain brings it to 45. The 10
    // gained while it slept are not made up for.
    board->gameObject()->SetActive(true);
    world.main->AddRescoure(5.0f, ResourcesType::Money, "test");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f), 45.0f);
    EXPECT_FLOAT_EQ(activity->SumOfMoney, before + 15.0f);

    world.Travel(1);
    world.main->AddRescoure(5.0f, ResourcesType::Money, "test");
    // The gain in world 1 leaves the event's sum at the 10 and 5 earned in world 101.
    EXPECT_FLOAT_EQ(activity->SumOfMoney, before + 15.0f);
}
