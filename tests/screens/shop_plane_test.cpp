/*
 * Drives the shop screen in a loaded world scene on a clock the tests set, and checks its two free
 * tiles, its diamond prices, its detail pop-up and its scrolling. Open sets the clock, loads the
 * scene and changes the lists before the shop's set-up copies them, so a test that needs other
 * lists passes them in there. Clicks go through the interface driver or straight to OnClick and
 * ClickShopItem. Results are read from the tiles, the manager, PlayerPrefs and, in places, the
 * file on disk. The game is stepped after the clock moves, because a tile's wait ends in a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/building_base.h"
#include "economy/chest_ctrl.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/logic/time_stamp.h"
#include "framework/save/save_tags.h"
#include "new_factory/new_factory_areas.h"
#include "screens/chest_panel.h"
#include "screens/shop_item.h"
#include "screens/shop_plane.h"
#include "screens/toast.h"
#include "world_screen_fixture.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::PlayerPrefs;

// A station earning a fixed amount a minute.
class FixedIncome : public BuildingBase {
public:
    float income = 0.0f;
    float GetIcomeOneMin() override { return income; }
};

// Goes through the game's own conversion, so the expected values have the same unit, seconds, and
// the same local time handling as NextTime.
std::int64_t Stamp(const DateTime& local) {
    return TimeStamp::GetTimeStamp(local);
}

class ShopPlaneTest : public screens_test::WorldScreenTest {
protected:
    // The scene of the world with the shop's lists changed before its set-up copies them.
    void Open(const char* scene, const std::function<void(ShopData&)>& lists = {}) {
        // Comes before the load because set-up compares the saved day with the clock and may store
        // this time as ShopInitTime.
        h.clock().Set(kMorning);
        Load(scene);
        if (lists) lists(Tables().shopData);
        shop = ShopPlane::instance.get();
        ASSERT_NE(shop, nullptr);
        // Set-up finishes some frames after the load; before that the tiles and counters are not
        // ready to be read.
        ASSERT_TRUE(h.StepUntil([this] { return shop->IsSetUp(); }, 10));
    }
    ShopItem* Tile(const eng::Ref<eng::RectTransform>& section, std::size_t index) const {
        // The index counts the section's children from 0, while ClickShopItem numbers the chests
        // from 1.
        return section->GetChild(index)->gameObject()->GetComponent<ShopItem>();
    }
    ShopItem* FreeChest() const { return shop->FreeChestShopItem.get(); }
    ShopItem* FreeDiamonds() const { return shop->FreeDiamonaShopItem.get(); }
    std::string Toast() const {
        // A hidden toast may still hold its last text, so it reads as empty here and "" means that
        // no toast is showing.
        return main->toast->gameObject()->activeSelf() ? main->toast->toastText->text() : "";
    }
    // The chest on show stays in the queue too. These tests end no chest view, so the size is the
    // number of chests opened so far.
    std::size_t Chests() const { return ChestCtrl::Instance()->m_queueOpenChests.size(); }
    // Time passes with the game running: the tick sees it within a second.
    void Pass(double seconds) {
        h.clock().AdvanceSeconds(seconds);
        // Slightly over a second, so that at least one tick falls after the clock has moved.
        h.StepSeconds(1.1);
    }

    const DateTime kMorning{2024, 3, 5, 10, 0, 0, DateTimeKind::Local};
    ShopPlane* shop = nullptr;
};

// One day in the life of the free chest: a wait of 300 seconds after the first use, 600 after the
// second, and with -1 until the next midnight after the third.
TEST_F(ShopPlaneTest, TheFreeChestWaitsByTheDaysListAndANewDayStartsItAgain) {
    Open(scenes::kPlayScene01, [](ShopData& data) { data.ChestTimeList = {300, 600, -1}; });
    ASSERT_TRUE(shop->FreeChestIsOk);
    shop->ShowShopPanel();
    h.StepSeconds(0.6);
    ASSERT_TRUE(ui.Tap(FreeChest()->button->gameObject()));
    EXPECT_EQ(Chests(), 1u);  // free, through the chest screen
    EXPECT_TRUE(eng::FindObjectOfType<ChestPanel>(true)->panelUI->activeSelf());
    EXPECT_TRUE(FreeChest()->GoTime);
    // The clock may have moved on a little between the tap and this check, hence the tolerance of
    // a second.
    EXPECT_NEAR(static_cast<double>(FreeChest()->NextTime - ShopItem::Now()), 300.0, 1.0);

    // The counter holds the uses of the day and so picks the next wait: at 1 the next use takes
    // the second entry, 600. The 1 at the end of the key is the world.
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber1", -1), 1);
    FreeChest()->OnClick();  // waiting: nothing
    EXPECT_EQ(Chests(), 1u);

    // The next uses at whole seconds, so that the waits read exactly.
    DateTime at(2024, 3, 5, 10, 6, 0, DateTimeKind::Local);
    // Six minutes after the start, past the first wait of 300 seconds, so the next tick frees the
    // tile.
    h.clock().Set(at);
    h.StepSeconds(1.1);
    ASSERT_FALSE(FreeChest()->GoTime);
    EXPECT_TRUE(shop->FreeChestIsOk);
    // Set again after the steps, so that the 600 seconds run from 10:06:00 exactly and the text
    // reads a full ten minutes.
    h.clock().Set(at);
    FreeChest()->OnClick();
    EXPECT_FALSE(shop->FreeChestIsOk);
    EXPECT_EQ(FreeChest()->TimeText->text(), "00:10:00");
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber1", -1), 2);
    // At 10:15:59 one second is left, and half a second of steps does not use it up, so the click
    // must leave the count at 2.
    h.clock().Set(at.AddSeconds(599));
    h.StepSeconds(0.5);
    FreeChest()->OnClick();
    EXPECT_EQ(Chests(), 2u);

    // The wait ends at 10:16:00 sharp: reaching NextTime is enough, it need not be passed.
    h.clock().Set(at.AddSeconds(600));
    h.StepSeconds(1.1);
    FreeChest()->OnClick();  // the third of the day: until midnight
    const std::int64_t midnight = Stamp(DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(FreeChest()->NextTime, midnight);
    // The end of the wait is saved as a decimal number in a string, not as a date.
    EXPECT_EQ(PlayerPrefs::GetString("ShopChestNextTime1", ""), std::to_string(midnight));
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber1", -1), 3);
    EXPECT_EQ(Chests(), 3u);

    // Past midnight while the game runs: the counters reset and the list starts again.
    h.clock().Set(DateTime(2024, 3, 6, 0, 0, 5, DateTimeKind::Local));
    // The tile's own wait ended at this midnight as well, so one tick has to see both the new day
    // and the free chest.
    h.StepSeconds(1.1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber1", -1), 0);
    EXPECT_FALSE(FreeChest()->GoTime);
    h.clock().Set(DateTime(2024, 3, 6, 0, 1, 0, DateTimeKind::Local));
    FreeChest()->OnClick();
    // Back to the first entry, 300 seconds, which shows that the saved counter of 3 no longer
    // counts.
    EXPECT_EQ(FreeChest()->TimeText->text(), "00:05:00");
}

// Each case writes a saved state, loads the scene anew and checks whether set-up kept or cleared
// it. The stamp has to read as month/day/year and fall on the clock's day, 5 March 2024, to be
// kept.
TEST_F(ShopPlaneTest, ANewDayResetsBothWorldsAndUnreadableDatesCountAsNone) {
    struct Case {
        std::string stamp;
        bool kept;
    };
    const Case cases[] = {
        {"03/05/2024 08:30:00", true},  // earlier today, in the fixed culture
        {"03/04/2024 23:59:59", false},
        {"05.03.2024 08:30:00", false},  // another culture's text does not read
        {"garbage", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        PlayerPrefs::SetString("ShopInitTime", c.stamp);
        for (const char* world : {"1", "101"}) {
            PlayerPrefs::SetInt(std::string("ShopChestTimeNumber") + world, 2);
            // Ends at 10:15, still ahead of the clock, so a tile found free was freed by the reset
            // and not by its wait running out.
            PlayerPrefs::SetString(std::string("ShopChestNextTime") + world,
                                   std::to_string(Stamp(kMorning) + 900));
        }
        PlayerPrefs::SetInt("ShopDiamondTimeNumber", 1);
        PlayerPrefs::SetString("ShopDiamondNextTime", std::to_string(Stamp(kMorning) + 60));
        Open(scenes::kPlayScene01);
        EXPECT_EQ(shop->ChestTimeNumber, c.kept ? 2 : 0);
        EXPECT_EQ(FreeChest()->GoTime, c.kept);
        EXPECT_EQ(FreeDiamonds()->GoTime, c.kept);
        for (const char* world : {"1", "101"}) {
            // World 1 is the one loaded, yet the counter of world 101 has to follow the same rule.
            EXPECT_EQ(PlayerPrefs::GetInt(std::string("ShopChestTimeNumber") + world, -1), c.kept ? 2 : 0)
                << world;
            // The default "?" is not empty, so a reset has to store an empty string; a key that
            // was merely removed would fail here.
            EXPECT_EQ(PlayerPrefs::GetString(std::string("ShopChestNextTime") + world, "?").empty(), !c.kept);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("ShopDiamondTimeNumber", -1), c.kept ? 1 : 0);
        // A reset stores the time of set-up, while a stamp from the same day stays as it was.
        EXPECT_EQ(PlayerPrefs::GetString("ShopInitTime", ""), c.kept ? c.stamp : "03/05/2024 10:00:00");
    }
}

// Runs in world 101 to tell apart the two kinds of key: the diamond keys carry no world number,
// the chest keys do.
TEST_F(ShopPlaneTest, FreeDiamondsAreSharedByBothWorldsAndSavedWithTheirCooldown) {
    Open(scenes::kPlayScene101, [](ShopData& data) {
        data.DiamondTimeList = {600};
        data.DiamonaGetList = {5};
    });
    EXPECT_EQ(FreeDiamonds()->GetText->text(), "5");
    FreeDiamonds()->OnClick();
    EXPECT_FLOAT_EQ(main->Diamond(), 5.0f);
    EXPECT_TRUE(FreeDiamonds()->GoTime);
    // A second store opened on the same file sees what has been written out, so these checks fail
    // if the reward or its wait is still only in memory.
    eng::PreferenceStore disk(PlayerPrefs::Store().File());
    EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Diamond, -1.0f), 5.0f);
    EXPECT_EQ(disk.GetInt("ShopDiamondTimeNumber", -1), 1);
    EXPECT_EQ(disk.GetString("ShopDiamondNextTime", ""), std::to_string(Stamp(kMorning) + 600));
    // The list of one wait starts again after its last entry.
    Pass(600);
    FreeDiamonds()->OnClick();
    // The second use counts as the first of a new round: the number is 1 again and not 2, since
    // the list has a single entry.
    EXPECT_EQ(PlayerPrefs::GetInt("ShopDiamondTimeNumber", -1), 1);
    EXPECT_FLOAT_EQ(main->Diamond(), 10.0f);
    // The free chest counts per world.
    FreeChest()->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber101", -1), 1);
    // Reads 0 rather than the default -1 because set-up's reset wrote the counters of both worlds.
    EXPECT_EQ(PlayerPrefs::GetInt("ShopChestTimeNumber1", -1), 0);
}

// With no entry to pick, a use waits until midnight just as -1 does. The coin lists hold two
// offers, so the section's third tile has nothing to show.
TEST_F(ShopPlaneTest, EmptyWaitListsWaitForTheNextDayAndSurplusTilesHide) {
    Open(scenes::kPlayScene01, [](ShopData& data) {
        data.ChestTimeList.clear();
        data.DiamondTimeList.clear();
        data.CoinGetList = {20, 60};
        data.CoinNeedList = {20, 50};
    });
    FreeChest()->OnClick();
    FreeDiamonds()->OnClick();
    const std::int64_t midnight = Stamp(DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(FreeChest()->NextTime, midnight);
    EXPECT_EQ(FreeDiamonds()->NextTime, midnight);
    // The empty list is also reported in the log, so the fallback to midnight does not pass
    // unnoticed.
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "ChestTimeList is empty"));
    EXPECT_TRUE(Tile(shop->CoinParent, 1)->gameObject()->activeSelf());
    // Index 1 is the last tile with an offer; index 2 is the first one left over.
    EXPECT_FALSE(Tile(shop->CoinParent, 2)->gameObject()->activeSelf());
}

TEST_F(ShopPlaneTest, ChestsSellForTheirDiamondPriceOrSayTheDiamondsAreShort) {
    // Chest 3 costs 180 and is out of reach of 100 diamonds; chest 2 costs 60 and leaves 40.
    Open(scenes::kPlayScene01, [](ShopData& data) { data.ChestNeedList = {0, 60, 180}; });
    Hold(ResourcesType::Diamond, 100.0f);
    shop->ClickShopItem(ShopGetType::Chest, 3);
    EXPECT_EQ(Toast(), "Not Enough Diamond to pay! :(");
    // A refused purchase must change nothing: no chest in the queue and no diamonds taken.
    EXPECT_EQ(Chests(), 0u);
    EXPECT_FLOAT_EQ(main->Diamond(), 100.0f);

    shop->ClickShopItem(ShopGetType::Chest, 2);
    EXPECT_FLOAT_EQ(main->Diamond(), 40.0f);
    ASSERT_EQ(Chests(), 1u);
    EXPECT_EQ(ChestCtrl::Instance()->m_cCurOpenChest->chestViewModle->chestType, ChestType::Rare);
    eng::PreferenceStore disk(PlayerPrefs::Store().File());
    EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Diamond, -1.0f), 40.0f);

    // The free chest costs nothing.
    shop->ClickShopItem(ShopGetType::Chest, 1);
    EXPECT_FLOAT_EQ(main->Diamond(), 40.0f);
    // New chests join at the back of the queue, behind the rare one that is still on show.
    EXPECT_EQ(ChestCtrl::Instance()->m_queueOpenChests.back()->chestViewModle->chestType, ChestType::Free);
}

TEST_F(ShopPlaneTest, CoinsAndTimeMoneyAreBoughtFromTheDetailPopUp) {
    Open(scenes::kPlayScene101, [](ShopData& data) {
        data.CoinGetList = {20, 60, 150};
        data.CoinNeedList = {20, 50, 100};
        data.TimeGetList = {30, 60, 480};
        data.TimeNeedList = {20, 60, 180};
    });
    // A farm of a fixed income in place of the scene's own stations, so the time money is that farm's alone.
    main->dicBuildingAreas.clear();
    h.Build([&] {
        auto* area = h.Add<DairyFarmArea>("Dairy");
        auto* station = h.Add<FixedIncome>("Station", area->transform());
        station->income = 1000.0f;
        area->lstBuildings.push_back(station);
    });
    h.Step();
    shop->ShowShopPanel();
    h.StepSeconds(0.6);

    // Exactly the price buys; the pop-up stays open.
    Hold(ResourcesType::Diamond, 20.0f);
    // Tile 0 pairs the first entries of both lists: 20 coins for 20 diamonds.
    ASSERT_TRUE(ui.Tap(Tile(shop->CoinParent, 0)->button->gameObject()));
    EXPECT_TRUE(shop->ShowPlaneOject->activeSelf());
    EXPECT_EQ(shop->NeedTextDiamond->text(), "20");
    EXPECT_EQ(shop->GetText->text(), "+20");
    ASSERT_TRUE(ui.Tap(shop->GetButton->gameObject()));
    // The coins are credited and the price taken within the tap, without a step in between.
    EXPECT_FLOAT_EQ(main->Coin(), 20.0f);
    EXPECT_FLOAT_EQ(main->Diamond(), 0.0f);
    EXPECT_TRUE(shop->ShowPlaneOject->activeSelf());
    h.StepSeconds(2.0);
    ASSERT_TRUE(ui.Tap(shop->GetButton->gameObject()));  // short now
    EXPECT_EQ(Toast(), "Not Enough Diamond to pay! :(");
    EXPECT_FLOAT_EQ(main->Coin(), 20.0f);
    ASSERT_TRUE(ui.Tap(shop->CloseButton->gameObject()));
    EXPECT_FALSE(shop->ShowPlaneOject->activeSelf());

    // An hour of income at 1,000 a minute.
    shop->JumpToShopPlane(ShopGetType::Time, ShopManagerType::None, 0);
    h.StepSeconds(1.0);
    // Tile 1 sells 60 minutes for 60 diamonds, and 60 times 1,000 is 60,000, shown as "+60K".
    ASSERT_TRUE(ui.Tap(Tile(shop->TimeParent, 1)->button->gameObject()));
    EXPECT_EQ(shop->GetText->text(), "+60K");
    EXPECT_EQ(shop->DesText->text(), "Collect 60 minutes of income at once.");
    const float money = main->Money();
    // The toast from the coin purchase has to be gone by now, because the check below would read
    // one that is still showing.
    h.StepSeconds(2.0);
    ASSERT_TRUE(ui.Tap(shop->GetButton->gameObject()));  // short: nothing happens, no toast
    EXPECT_EQ(Toast(), "");
    EXPECT_FLOAT_EQ(main->Money(), money);
    Hold(ResourcesType::Diamond, 60.0f);
    ASSERT_TRUE(ui.Tap(shop->GetButton->gameObject()));
    EXPECT_FLOAT_EQ(main->Money(), money + 60000.0f);
    EXPECT_FLOAT_EQ(main->Diamond(), 0.0f);
    eng::PreferenceStore disk(PlayerPrefs::Store().File());
    // Money is saved under a key for each world, unlike the diamonds.
    EXPECT_FLOAT_EQ(disk.GetFloat(SaveTags::Money(101), -1.0f), money + 60000.0f);
}

// The shop can be opened in two ways. A jump shows the panel at a section and leaves the pop-up
// flag and the camera alone; the shop's own button raises the flag and stops camera dragging until
// the panel is closed.
TEST_F(ShopPlaneTest, OnlyTheOwnButtonsSetThePopUpFlagAndJumpsScrollToTheirSection) {
    Open(scenes::kPlayScene01);
    shop->JumpToShopPlane(ShopGetType::Diamona, ShopManagerType::None, 0);
    EXPECT_TRUE(shop->ShopPanel->activeSelf());
    h.Step(3);
    // The content moves up by the section's distance below kSectionTop. Sections lie at negative
    // y, so subtracting gives a larger offset the lower the section is.
    EXPECT_FLOAT_EQ(shop->Content->anchoredPosition().y,
                    ShopPlane::kSectionTop - shop->DiamonaParent->anchoredPosition().y);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    ASSERT_TRUE(ui.Tap(shop->CloseBtn->gameObject()));
    EXPECT_FALSE(shop->ShopPanel->activeSelf());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    // Closing after a jump leaves both as they were, since the jump had not changed them.
    EXPECT_TRUE(main->CameraDragCtrl);

    ASSERT_TRUE(ui.Tap(shop->ShowShopPanelBtn->gameObject()));
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    // Reads false while the panel opened by the button is up, and true again once it is closed.
    EXPECT_FALSE(shop->isPop);
    h.StepSeconds(0.6);
    ASSERT_TRUE(ui.Tap(shop->CloseBtn->gameObject()));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(main->CameraDragCtrl);
    EXPECT_TRUE(shop->isPop);
}

TEST_F(ShopPlaneTest, TheRemainingWaitShowsHoursMinutesAndSecondsWithoutDays) {
    h.clock().Set(kMorning);
    // Taken once, and no step follows, so both texts are measured from the same second.
    const std::int64_t now = ShopItem::Now();
    // 26 hours are a day and two hours; the day is dropped and "02" remains.
    EXPECT_EQ(ShopItem::RemainingText(now + 26 * 3600), "02:00:00");
    EXPECT_EQ(ShopItem::RemainingText(now + 3 * 3600 + 4 * 60 + 5), "03:04:05");
}

}  // namespace
