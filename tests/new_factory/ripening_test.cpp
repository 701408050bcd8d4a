// The ripening hall: slots that fill piece by piece, ripen, pay once and come back as saved; shelves and
// groups that hand out their points; the building's units, collectible sets, offline catch-up and income.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/milk_ripening_area.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "new_factory/ripening/ripening_goods.h"
#include "scenes/ripening_builders.h"

namespace {

// Building 41 with the equipment (401: groups unlocked = level), ripening time (402: 10 s) and pay (403:
// 20 at level 0, 30 at level 1) units; the equipment starts at the level the test stores.
constexpr const char* kRipeningArea = R"({
  "areaId": 4, "name": "Ripening",
  "buildingModles": [{"id": 41, "name": "Ripening", "upgradeTableId": 41}],
  "unitDatas": [
    {"id": 410101, "unitID": 401, "upgradeTableId": 1},
    {"id": 410201, "unitID": 402, "upgradeTableId": 2},
    {"id": 410301, "unitID": 403, "upgradeTableId": 3}
  ],
  "unitModles": [{"unitID": 401, "name": "Racks"}, {"unitID": 402, "name": "Time"}, {"unitID": 403, "name": "Pay"}],
  "buildingUpgradeTables": [{"tableId": 41, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [410101, 410201, 410301], "minLevel": [0, 0, 0], "maxLevel": [5, 2, 2]}]}],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [{"level": 0, "value": 0}, {"level": 1, "value": 1}, {"level": 2, "value": 2},
                                     {"level": 3, "value": 3}, {"level": 4, "value": 4}, {"level": 5, "value": 5}]},
    {"tableId": 2, "upgradeDatas": [{"level": 0, "value": 10}, {"level": 1, "value": 10}]},
    {"tableId": 3, "upgradeDatas": [{"level": 0, "value": 20}, {"level": 1, "value": 30}]}
  ]
})";

// A New Factory scene with a ripening hall of `groups` groups, one shelf of two four-piece slots each.
struct Hall {
    // Order matters here: the tables are written while the world is made, the equipment level is
    // stored next, then the objects are built, and world.Start() comes last so that the hall finds
    // all of it.
    explicit Hall(int groups, int equipmentLevel = 1)
        : world(101, false, [](economy_test::Tables& tables) {
              tables.Write("GameData/BuildingData/4_ripening_data_101", kRipeningArea);
          }) {
        // The two ids are the equipment's unitID and data id from the table above; another pair
        // would leave the stored level unread. The default level 1 unlocks one group, so further
        // groups start locked.
        DataMgr::SetInt(SaveTags::GetBUnitLevelTag(401, 410101), equipmentLevel);
        eng::testing::Harness& h = world.harness;
        area = h.Add<MilkRipeningArea>("RipeningArea");
        hall = h.Add<MilkRipening>("MilkRipening", area->transform());
        area->lstBuildings = {hall};
        for (int g = 0; g < groups; ++g) {
            auto* group = h.Add<RipenShelfGroup>("Group" + std::to_string(g), hall->transform());
            group->lockMask = h.CreateObject("lockMask", group->transform());
            group->lockMsg = h.CreateObject("lockMsg", group->transform());
            group->rootShow = h.CreateObject("rootShow", group->transform());
            auto* shelf = h.Add<RipenShelf>("Shelf", group->rootShow->transform());
            shelf->putDownGoods = h.Add<PathCell>("putDownGoods", shelf->transform());
            shelf->putUpGoods = h.Add<PathCell>("putUpGoods", shelf->transform());
            for (int s = 0; s < 2; ++s) {
                auto* slot = h.Add<RipeningGoods>("Slot", shelf->transform());
                slot->goods = h.CreateObject("goods", slot->transform())->transform();
                slot->goodsRipened = h.CreateObject("goodsRipened", slot->transform())->transform();
                // Four pieces under each of the two roots, matching the capacity of 4 that the
                // slot tests expect.
                for (int p = 0; p < 4; ++p) {
                    h.CreateObject("piece", slot->goods.get());
                    h.CreateObject("ripe", slot->goodsRipened.get());
                }
                // The order in this list is the order of filling: pieces go to slot 0 until it is
                // full and then to slot 1.
                shelf->lstGoodsGroups.emplace_back(slot);
            }
            group->lstRipenShelfs = {shelf};
            hall->lstRipenShelves.emplace_back(group);
        }
        world.Start();
    }

    // Groups and slots count from 0 here, while the saved tags count from 1, so group 0 and slot 0
    // belong to a tag ending in 1_1_1.
    RipenShelfGroup* group(int g) const { return hall->lstRipenShelves[static_cast<std::size_t>(g)].get(); }
    RipenShelf* shelf(int g) const { return group(g)->lstRipenShelfs.front().get(); }
    RipeningGoods* slot(int g, int s) const {
        return shelf(g)->lstGoodsGroups[static_cast<std::size_t>(s)].get();
    }
    // Hands over one piece per event, so that the shelf chooses a slot for each. No frame passes
    // in between: six pieces on an empty shelf fill slot 0 with 4 and leave 2 in slot 1, with no
    // ripening time gone by.
    void Put(int g, int count) {
        for (int i = 0; i < count; ++i) shelf(g)->putDownGoods->InvokeEvent(std::any(1));
    }
    void Take(int g, int count) {
        for (int i = 0; i < count; ++i) shelf(g)->putUpGoods->InvokeEvent(std::any(1));
    }
    float money() const { return world.main->GetCurResources(ResourcesType::Money); }

    economy_test::World world;
    MilkRipeningArea* area = nullptr;
    MilkRipening* hall = nullptr;
};

TEST(RipeningSlot,
     StartsRipeningAtTheFourthPieceSavesItsCountAtEachPieceAndPaysOnceWhenTheTimerPassesTheTime) {
    Hall hall(1);
    RipeningGoods* slot = hall.slot(0, 0);
    // The building's id 41 followed by positions counted from 1. The saved entries are found by
    // this tag, so a change to its form would leave players' stored slots unread.
    EXPECT_EQ(slot->onlyTag, "41_1_1_1_ripening_goods");
    EXPECT_EQ(slot->MaxStorage(), 4);
    hall.Put(0, 3);
    EXPECT_TRUE(slot->IsStorage());
    // The default of -1 tells a missing entry from a saved 0.
    EXPECT_EQ(DataMgr::GetInt(slot->StorageKey(), -1), 3);
    hall.Put(0, 1);
    // Ripening begins with the event of the fourth piece itself; no frame has run since.
    EXPECT_TRUE(slot->IsRipening());
    EXPECT_EQ(DataMgr::GetInt(slot->StorageKey(), -1), 4);

    const float before = hall.money();
    // 10 s at 1/60 s a frame: it ends on the first frame past 10 s.
    hall.world.harness.Step(595);
    EXPECT_FALSE(slot->IsCompleted());
    EXPECT_FLOAT_EQ(hall.money(), before);
    int frames = 595;
    // Steps frame by frame because 600 additions of 1/60 s need not land exactly on 10 s as
    // floats. The limit of 620 ends the loop if the slot does not complete.
    while (!slot->IsCompleted() && frames < 620) {
        hall.world.harness.Step(1);
        ++frames;
    }
    EXPECT_TRUE(slot->IsCompleted());
    // With a ripening time of 0 the slot could complete without ripening at all, so the time taken
    // from the table is checked as well.
    EXPECT_GT(slot->m_fRipeningDuration, 0.0f);
    EXPECT_GE(frames, 600);
    EXPECT_FLOAT_EQ(hall.money(), before + 20.0f);
    EXPECT_EQ(DataMgr::GetInt(slot->StatusKey(), -1), 1);
    // Two more seconds in the completed state, to show that the payment belongs to the change of
    // state and is not repeated each frame.
    hall.world.harness.Step(120);
    EXPECT_FLOAT_EQ(hall.money(), before + 20.0f);

    // Taken away piece by piece: filling again at 0, with both saved entries cleared.
    hall.Take(0, 3);
    // One of the four pieces is left and the slot is still completed. It goes back to filling when
    // the last piece leaves, not when the first does.
    EXPECT_TRUE(slot->IsCompleted());
    EXPECT_EQ(DataMgr::GetInt(slot->StorageKey(), -1), 1);
    hall.Take(0, 1);
    EXPECT_TRUE(slot->IsStorage());
    EXPECT_EQ(DataMgr::GetInt(slot->StorageKey(), -1), 0);
    EXPECT_EQ(DataMgr::GetInt(slot->StatusKey(), -1), 0);
}

TEST(RipeningSlot, ComesBackAfterARestartWithTheLastSavedStateAndACompletedSlotPaysNothing) {
    struct Case {
        const char* name;
        int savedCount;
        int savedStatus;
        float savedTimer;
        bool ripening;
        bool completed;
    };
    // Ripening has no saved status of its own: it follows from a full count with status 0. The
    // status outweighs the count, so 2 pieces with status 1 are a completed slot being emptied,
    // while 3 with status 0 are one being filled.
    const Case cases[] = {
        {"filling", 0, 0, 0.0f, false, false},     {"part filled", 3, 0, 0.0f, false, false},
        {"ripening", 4, 0, 6.0f, true, false},     {"completed", 4, 1, 0.0f, false, true},
        {"part emptied", 2, 1, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        economy_test::World world(101, false);
        // Has to equal what InitValue makes of "9_1_1_1" below, or the slot would not find the
        // entries written here. All three entries are written for each row, so none is left over
        // from the row before.
        const std::string tag = "9_1_1_1_ripening_goods";
        DataMgr::SetInt(SaveTags::CheeseStorage(tag), c.savedCount);
        DataMgr::SetInt(SaveTags::GoodsStatusTag(tag), c.savedStatus);
        eng::PlayerPrefs::SetFloat(SaveTags::WorldTimeTag(tag), c.savedTimer);
        auto* slot = world.harness.Add<RipeningGoods>("Slot");
        slot->goods = world.harness.CreateObject("goods", slot->transform())->transform();
        for (int p = 0; p < 4; ++p) world.harness.CreateObject("piece", slot->goods.get());
        world.Start();
        const float before = world.main->GetCurResources(ResourcesType::Money);
        // Set before the slot loads, so that a payment made while restoring a completed slot would
        // show up as 20 more money. With no income such a payment would go unseen.
        slot->UpdateIncome(20.0f);
        slot->InitValue(0, 0, "9_1_1_1");
        EXPECT_EQ(slot->IsRipening(), c.ripening);
        EXPECT_EQ(slot->IsCompleted(), c.completed);
        EXPECT_EQ(slot->IsStorage(), !c.ripening && !c.completed);
        EXPECT_FLOAT_EQ(slot->m_fCurTimer, c.ripening ? c.savedTimer : 0.0f);
        EXPECT_EQ(slot->m_iCurStorage, c.savedCount);
        EXPECT_FLOAT_EQ(world.main->GetCurResources(ResourcesType::Money), before);
    }
}

TEST(RipeningSlot, TheSameTagInBothWorldsKeepsATimerEachAndRipeningWritesOnlyItsWorlds) {
    const std::string tag = "41_1_1_1_ripening_goods";
    economy_test::World world(101, false);
    // The keys are spelled out instead of being built with SaveTags, to pin down the stored form.
    // The two timers differ so that reading the other world's would be noticed.
    eng::PlayerPrefs::SetFloat("st_Time_" + tag + "_1", 2.0f);
    eng::PlayerPrefs::SetFloat("st_Time_" + tag + "_101", 6.0f);
    // A full count without a completed status makes the slot ripen on loading, which is when the
    // saved timer is used.
    DataMgr::SetInt(SaveTags::CheeseStorage(tag), 4);
    const auto slotIn = [&world] {
        auto* slot = world.harness.Add<RipeningGoods>("Slot");
        slot->goods = world.harness.CreateObject("goods", slot->transform())->transform();
        for (int p = 0; p < 4; ++p) world.harness.CreateObject("piece", slot->goods.get());
        world.Start();
        slot->UpdateSpeed(10.0f);
        slot->InitValue(0, 0, "41_1_1_1");
        return slot;
    };
    RipeningGoods* newFactory = slotIn();
    EXPECT_EQ(newFactory->TimerKey(), "st_Time_" + tag + "_101");
    EXPECT_FLOAT_EQ(newFactory->m_fCurTimer, 6.0f);
    world.harness.StepSeconds(1.0);
    // The timer is saved while ripening goes on: 6 s plus about 1 s is well past 6.5. The other
    // world's entry has to stay at its 2 s.
    EXPECT_GT(eng::PlayerPrefs::GetFloat("st_Time_" + tag + "_101", 0.0f), 6.5f);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("st_Time_" + tag + "_1", 0.0f), 2.0f);

    world.Travel(1);
    // Written again after the change of world, so that this slot is full too and takes up its own
    // timer.
    DataMgr::SetInt(SaveTags::CheeseStorage(tag), 4);
    RipeningGoods* headFactory = slotIn();
    EXPECT_FLOAT_EQ(headFactory->m_fCurTimer, 2.0f);
}

TEST(RipeningSlot, TheHeadFactoryTakesOverItsOlderTimerKeyOnceWithTheTimeLeft) {
    // A Head Factory save from before the timers carried the world: a full slot 3 s into ripening.
    const std::string tag = "41_1_1_1_ripening_goods";
    const std::string older = SaveTags::TimeTag(tag);
    const std::string current = "st_Time_" + tag + "_1";
    hfkit::HeadFactoryKit kit({.storeInts = {{SaveTags::CheeseStorage(tag), 4}}});
    // Has to be in place before Build, which loads the slots and moves the older entry to the new
    // key.
    eng::PlayerPrefs::SetFloat(older, 3.0f);
    kit.Build({scenes::BuildRipening});
    // Finds the slot by its tag each time, since the objects from before a restart cannot be used
    // after it. The cast on the last return gives both returns the same type, which the lambda
    // needs to deduce one.
    const auto slot = [] {
        for (RipeningGoods* found : eng::FindObjectsOfType<RipeningGoods>(true))
            if (found->onlyTag == "41_1_1_1_ripening_goods") return found;
        return static_cast<RipeningGoods*>(nullptr);
    };
    RipeningGoods* ripening = slot();
    ASSERT_NE(ripening, nullptr);
    ASSERT_TRUE(ripening->IsRipening());
    // The kit's first second has run since the load.
    EXPECT_GE(ripening->m_fCurTimer, 3.0f);
    // The range allows for the second already run, with a tenth to spare. A timer started from 0
    // or added twice would fall outside 3 to 3 + 1.1 x speed.
    EXPECT_LE(ripening->m_fCurTimer, 3.0f + ripening->m_fRipenSpeed * 1.1f);
    EXPECT_LT(ripening->m_fCurTimer, ripening->m_fRipeningDuration);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(older));
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(current, -1.0f), ripening->m_fCurTimer);

    // Killed and started again: the slot goes on from its own key; an older key found again is dropped
    // unread.
    kit.RunSeconds(1.0);
    const float timer = ripening->m_fCurTimer;
    // Put below the slot's present timer on purpose: if the restart read this key again, the timer
    // would fall behind `timer` and the check after it would fail.
    eng::PlayerPrefs::SetFloat(older, 0.5f);
    kit.Restart();
    ripening = slot();
    ASSERT_NE(ripening, nullptr);
    EXPECT_TRUE(ripening->IsRipening());
    EXPECT_GE(ripening->m_fCurTimer, timer);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(older));
}

TEST(RipenShelf, OffersEachPointWhileASlotServesItAndItIsFreeAndDropsWhatNoSlotTakes) {
    Hall hall(2);
    RipenShelfGroup* group = hall.group(0);
    PathCell* point = nullptr;
    // Nothing has ripened yet, so there is nothing to pick up and `point` stays null. The put-down
    // point is offered because the slots have room.
    EXPECT_FALSE(group->TryGetPutUpGoodsPoint(2, point));
    EXPECT_EQ(point, nullptr);
    ASSERT_TRUE(group->TryGetPutDownGoodsPoint(2, point));
    EXPECT_EQ(point, hall.shelf(0)->putDownGoods.get());

    // First slot completed, second filling: both points are offered.
    hall.Put(0, 4);
    hall.world.harness.StepSeconds(11.0);
    ASSERT_TRUE(hall.slot(0, 0)->IsCompleted());
    EXPECT_TRUE(group->TryGetPutDownGoodsPoint(2, point));
    EXPECT_TRUE(group->TryGetPutUpGoodsPoint(2, point));
    EXPECT_EQ(point, hall.shelf(0)->putUpGoods.get());
    // Counts completed slots and not pieces: the one ripened slot holds four pieces and gives 1.
    EXPECT_EQ(hall.shelf(0)->GetCurCompleteCount(), 1);
    EXPECT_EQ(hall.hall->GetCurCompleteGoods(nullptr), 1);

    // A reserved point is not offered, but still counts for the forklift that holds it.
    hall.shelf(0)->putUpGoods->isUsed = true;
    // Cleared because the earlier call left the put-up point in it; without this the null check
    // below could not tell a refusal from a grant.
    point = nullptr;
    EXPECT_FALSE(hall.hall->TryGetTruckLoadPoint(2, point));
    EXPECT_EQ(point, nullptr);
    // The argument is the point the asker already holds. For anyone else the reserved shelf counts
    // as nothing to fetch, but its holder still sees the completed slot it came for.
    EXPECT_EQ(hall.hall->GetCurCompleteGoods(nullptr), 0);
    EXPECT_EQ(hall.hall->GetCurCompleteGoods(hall.shelf(0)->putUpGoods.get()), 1);

    // Both slots full: what is put down goes nowhere; a take with nothing completed changes nothing.
    hall.Put(0, 4);
    // The first slot is completed and takes no new pieces, and the second was just filled to 4, so
    // these two are dropped without pushing any count over the limit.
    hall.Put(0, 2);
    EXPECT_EQ(hall.slot(0, 1)->m_iCurStorage, 4);
    EXPECT_FALSE(hall.shelf(0)->IsCanStorge());
    // The event is raised directly on the locked group's shelf. Its count has to stay at 0 and not
    // drop to -1.
    hall.Take(1, 1);
    EXPECT_EQ(hall.slot(1, 0)->m_iCurStorage, 0);

    // A locked group answers nothing.
    EXPECT_FALSE(hall.group(1)->IsUnlock());
    EXPECT_FALSE(hall.group(1)->TryGetPutDownGoodsPoint(2, point));
}

TEST(MilkRipening, TheEquipmentUnlocksGroupsInOrderWithTheLockMessageOnTheNextAndSetsTheCollectibles) {
    Hall hall(5, 3);
    // One string per group gathers the lock state and the three objects' visibility, so a failure
    // prints the whole picture. At level 3 groups 0 to 2 are open, group 3 is next and shows the
    // message, and group 4 has the mask alone.
    std::vector<std::string> looks;
    for (int g = 0; g < 5; ++g) {
        const RipenShelfGroup* group = hall.group(g);
        looks.push_back(std::string(group->IsUnlock() ? "open" : "locked") +
                        (group->lockMask->activeSelf() ? "+mask" : "") +
                        (group->lockMsg->activeSelf() ? "+msg" : "") +
                        (group->rootShow->activeSelf() ? "+shown" : ""));
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"open+shown", "open+shown", "open+shown", "locked+mask+msg",
                                               "locked+mask"}));
    // The New Factory numbers collectible sets in twos.
    std::vector<int> sets;
    for (int g = 0; g < 5; ++g) sets.push_back(hall.hall->GetCheeseShelfId(hall.group(g)));
    // The group's position divided by two and rounded down: groups 0 and 1 share set 0, 2 and 3
    // share set 1, and 4 begins set 2.
    EXPECT_EQ(sets, (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(hall.hall->GetCheeseShelfId(nullptr), 0);

    // The slots took the unit values: 10 s, 20 a slot.
    EXPECT_FLOAT_EQ(hall.slot(0, 0)->m_fRipeningDuration, 10.0f);
    // Taken from a slot in the last, locked group: the unit values reach the locked groups as well
    // as the open ones.
    EXPECT_FLOAT_EQ(hall.slot(4, 1)->m_fCurIncome, 20.0f);
    // The first free put-down point is the first group's; once reserved, the second group's.
    PathCell* point = nullptr;
    ASSERT_TRUE(hall.area->TryGetUpLoadPoint(2, point));
    EXPECT_EQ(point, hall.shelf(0)->putDownGoods.get());
    // Done by hand, as a forklift would on taking the job. The search runs through the groups in
    // order and passes over reserved points, so the second group's is next.
    point->isUsed = true;
    ASSERT_TRUE(hall.area->TryGetUpLoadPoint(2, point));
    EXPECT_EQ(point, hall.shelf(1)->putDownGoods.get());
}

TEST(MilkRipening, OfflineSecondsAreCappedAtTheRipeningTimeForUnlockedGroupsAndWaitForTheBuilding) {
    Hall hall(2);
    hall.Put(0, 4);
    hall.world.harness.StepSeconds(6.0);
    // A slot of the locked group ripening too: it gets no offline time.
    hall.Put(1, 4);
    const float before = hall.money();
    // The slot is about 6 s in, and 6 + 25 is cut to its 10 s. No frame has run since the locked
    // group was filled, so any time on that slot's timer could only come from this call.
    hall.hall->Online(25.0f);
    EXPECT_FLOAT_EQ(hall.slot(0, 0)->m_fCurTimer, 10.0f);
    EXPECT_TRUE(hall.slot(0, 1)->IsStorage());
    EXPECT_FLOAT_EQ(hall.slot(1, 0)->m_fCurTimer, 0.0f);
    // The offline call only moves the timer. Completing and paying happen in the next frame,
    // through the same path as ordinary ripening, so the 20 is paid once.
    hall.world.harness.Step(1);
    EXPECT_TRUE(hall.slot(0, 0)->IsCompleted());
    EXPECT_FLOAT_EQ(hall.money(), before + 20.0f);

    // Before the building is set up, the seconds wait two frames and arrive whole.
    hall.hall->m_bIsInitValue = false;
    hall.Put(0, 4);
    ASSERT_TRUE(hall.slot(0, 1)->IsRipening());
    hall.hall->Online(3.7f);
    EXPECT_FLOAT_EQ(hall.hall->m_fCacheOnlineTime, 3.7f);
    hall.hall->m_bIsInitValue = true;
    const float timer = hall.slot(0, 1)->m_fCurTimer;
    hall.world.harness.Step(3);
    // The 3.7 stored seconds arrive as 3, with the fraction dropped, and the three frames stepped
    // add 3/60 s of ordinary ripening.
    EXPECT_NEAR(hall.slot(0, 1)->m_fCurTimer, timer + 3.0f + 3.0f / 60.0f, 1e-3f);
    // Emptied once handed on, so that the same offline time is not given again in a later frame.
    EXPECT_FLOAT_EQ(hall.hall->m_fCacheOnlineTime, 0.0f);
}

TEST(MilkRipening, IncomePerMinuteIsZeroUntilBoughtAndWithoutARipeningTime) {
    Hall hall(1);
    // The building is not yet marked as bought, which is reason enough for 0. The next line stores
    // the unlock entry for building 41, so the second 0 has to come from another cause.
    EXPECT_FLOAT_EQ(hall.hall->GetIcomeOneMin(), 0.0f);
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Ripening, 41), 1);
    // The test world's tables give no ripening time: nothing is divided by it.
    EXPECT_FLOAT_EQ(hall.hall->GetIcomeOneMin(), 0.0f);
}

}  // namespace
