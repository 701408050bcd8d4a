// The Head Factory's tasting room, parking, visitor cars, bus, vault and generator room: their figures and
// level displays, and simulated hours of visitors in the real scene (every visitor that comes leaves, the
// car count returns to its start, route counts never go negative, every fee and tasting matches its
// formula), the construction countdown across a kill, and the bus through many round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/office/fadianji.h"
#include "head_factory/office/jinku.h"
#include "head_factory/visitors/bus.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "head_factory/visitors/shengcheng.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory/visitors/youke.h"
#include "new_factory/office/vault_tip.h"
#include "scenes/office_builders.h"
#include "scenes/visitors_builders.h"
#include "screens/ui_unlock_item.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::SaveFirst;

// A unit without a row for its current level counts as zero, so callers need no check of their
// own. Several expectations compare against this value, and some assert that it is above zero
// before relying on it.
float UnitValue(BAreaType area, int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(area, unitDataId);
    return row ? row->value : 0.0f;
}

// Writes the saved level alone and tells no object in the scene. The tests below follow it with
// UpgradeUnit when the running room has to react.
void SetUnitLevel(int unitType, int unitDataId, int level) {
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(unitType, unitDataId), level);
}

// An empty reference counts as hidden and is not dereferenced.
bool Shown(const eng::Ref<eng::GameObject>& object) {
    return object && object->activeSelf();
}

// Keeps the order of the objects, so one comparison pins down which models are visible and also
// that no other one is.
std::vector<bool> ShownList(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    std::vector<bool> shown;
    for (const auto& object : objects) shown.push_back(Shown(object));
    return shown;
}

// The flags are bools widened to int, so the sum is how many are set. A sum of 1 shows that
// exactly one of them is.
int Count(std::initializer_list<int> flags) {
    int n = 0;
    for (int f : flags) n += f;
    return n;
}

// Searches the scene anew on each call, so the result follows objects as they come and go.
template <typename T>
int Live() {
    return static_cast<int>(eng::FindObjectsOfType<T>().size());
}

// ---- generator room and vault ----

TEST(GeneratorRoom, AnUpgradeAddsTheRiseOfTheUnitsValueToTheElectricityAndTheCapacityFollows) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildGeneratorRoom});
    fadianji* room = kit.hub()->fd.get();
    ASSERT_NE(room, nullptr);
    // Each unit's value is truncated before the sum: two values of 10.6 would give 20, not 21. The
    // lambda looks the values up at every call, so it also gives the expected capacity after the
    // upgrade.
    const auto capacity = [] {
        return eng::TruncToInt(UnitValue(BAreaType::Generator, 710101)) +
               eng::TruncToInt(UnitValue(BAreaType::Generator, 710201));
    };
    EXPECT_EQ(kit.hub()->dian2, capacity());

    const float before = kit.main()->Electricity();
    // The level has to be saved before the two values are read, because the current and the
    // previous row are both looked up from it: here the rows of levels 3 and 2.
    SetUnitLevel(701, 710101, 3);
    const float now = UnitValue(BAreaType::Generator, 710101);
    const float previous = BUpgradeCtrl::GetUnitPreLvMsg(BAreaType::Generator, 710101)->value;
    room->UpgradeUnit(710101, 3);
    // Both values are truncated before the subtraction. Going from 7.9 to 10.1 would count as 10 -
    // 7 = 3, while truncating the difference of 2.2 would give 2.
    const double rise = eng::TruncToInt(now) - eng::TruncToInt(previous);
    EXPECT_GT(rise, 0.0);
    EXPECT_FLOAT_EQ(kit.main()->Electricity(), before + static_cast<float>(rise));
    EXPECT_EQ(kit.hub()->dian2, capacity());
    kit.RunSeconds(1.0);
    EXPECT_DOUBLE_EQ(kit.Paid("generator", ResourcesType::Electricity), rise);
    EXPECT_EQ(room->niuLV[1], 3);
}

TEST(GeneratorRoom, AtLevelOneOfATableWithoutALevelZeroRowTheUpgradeAddsTheWholeValue) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildGeneratorRoom});
    fadianji* room = kit.hub()->fd.get();
    ASSERT_NE(room, nullptr);
    BuildingArea* area = DataMgr::gd()->GetAreaData(static_cast<int>(BAreaType::Generator));
    ASSERT_NE(area, nullptr);
    for (UpgradeTable& table : area->unitUpgradeTables) {
        if (table.tableId != 710101) continue;
        // Without its level 0 row the table has nothing below level 1, so the previous-row lookup
        // comes back empty. Init runs again afterwards, on the shortened rows.
        std::erase_if(table.upgradeDatas, [](const UnitLevelMsg& row) { return row.level == 0; });
        table.Init();
    }
    SetUnitLevel(701, 710101, 1);
    const float now = UnitValue(BAreaType::Generator, 710101);
    ASSERT_GT(now, 0.0f);
    EXPECT_FALSE(BUpgradeCtrl::GetUnitPreLvMsg(BAreaType::Generator, 710101));
    // A missing previous row counts as zero, so the rise equals the whole truncated value of level
    // 1.
    EXPECT_EQ(room->GetEquipChangeEnergy(), eng::TruncToInt(now));
    const float before = kit.main()->Electricity();
    room->UpgradeUnit(710101, 1);
    EXPECT_FLOAT_EQ(kit.main()->Electricity(), before + static_cast<float>(eng::TruncToInt(now)));
}

TEST(GeneratorRoom, ModelsFollowTheBatteryAndRoomLevels) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildGeneratorRoom});
    fadianji* room = kit.hub()->fd.get();
    ASSERT_NE(room, nullptr);
    // Entry 0 stays shown at both levels, and entries 1 to 6 are all off at level 0 and all on at
    // level 6. Entries 7 and 8 swap: 7 belongs to the empty state and 8 to the full one.
    room->UpdateUnit(fadianji::kBatteryUnit, 0);
    EXPECT_EQ(ShownList(room->dianchi),
              (std::vector<bool>{true, false, false, false, false, false, false, true, false}));
    room->UpdateUnit(fadianji::kBatteryUnit, 6);
    EXPECT_EQ(ShownList(room->dianchi),
              (std::vector<bool>{true, true, true, true, true, true, true, false, true}));
    // The shown model is the level minus one, held within 0 to 5: level 0 gives 0, level 4 gives 3
    // and level 9 gives 5. The other five models must be hidden.
    for (auto [level, model] : {std::pair{0, 0}, {1, 0}, {4, 3}, {9, 5}}) {
        SCOPED_TRACE(level);
        room->UpdateBuilding(71, level);
        std::vector<bool> expected(6, false);
        expected[static_cast<std::size_t>(model)] = true;
        EXPECT_EQ(ShownList(room->fadianjia), expected);
    }
}

TEST(Vault, TheJarFillsOverItsSpanAndATapPaysTheShareOfTheIncomeUnitsValue) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildVault});
    jinku* vault = kit.hub()->jinku.get();
    ASSERT_NE(vault, nullptr);
    VaultTip* jar = vault->vaultTip.get();
    ASSERT_NE(jar, nullptr);
    EXPECT_FLOAT_EQ(jar->m_fMaxTip, UnitValue(BAreaType::Vault, 610101));

    // An upgrade raises the maximum at once.
    SetUnitLevel(601, 610101, 2);
    vault->UpgradeUnit(610101, 2);
    const float max = UnitValue(BAreaType::Vault, 610101);
    EXPECT_FLOAT_EQ(jar->m_fMaxTip, max);

    EXPECT_FALSE(jar->CanClickStatus());
    kit.RunSeconds(89.0);  // 90 s since the scene started
    EXPECT_TRUE(VaultTip::IsCanClick());
    // The share has to be worked out before the tap, because the tap sets the timer back to zero.
    // At 90 s it is close to a half, which puts the span of the jar near 180 s.
    const float expected = jar->m_fTimer / jar->maxTime * max;
    EXPECT_NEAR(expected, max * 0.5f, max * 0.001f);
    jar->ClickGetTip();
    EXPECT_FLOAT_EQ(jar->m_fTimer, 0.0f);
    kit.RunSeconds(1.0);
    // One second of filling is too little to collect again, so a tap cannot be repeated at once
    // for another payment.
    EXPECT_FALSE(jar->CanClickStatus());
    EXPECT_NEAR(kit.Paid("vault", ResourcesType::Money), expected, 0.01);

    // A full jar stops at its span.
    kit.RunSeconds(200.0);
    // 200 s is longer than the whole span, so a timer without a stop would be well past it. The
    // 0.02 s leaves room for a small overshoot.
    EXPECT_LE(jar->m_fTimer, jar->maxTime + 0.02f);
}

TEST(Vault, TheOlderCollectionPaysNothingButCountsATipAndRoomsFollowTheLevel) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildVault});
    jinku* vault = kit.hub()->jinku.get();
    ASSERT_NE(vault, nullptr);
    const float money = kit.main()->Money();
    vault->jiaqian();
    EXPECT_FLOAT_EQ(kit.main()->Money(), money);
    EXPECT_TRUE(vault->renwukaiguan);
    // The room is the level minus one and stops at index 4: level 3 gives 2, while levels 5 and 8
    // both give 4.
    for (auto [level, room] : {std::pair{1, 0}, {3, 2}, {5, 4}, {8, 4}}) {
        SCOPED_TRACE(level);
        vault->UpdateBuilding(61, level);
        EXPECT_EQ(vault->fj, room);
        EXPECT_TRUE(Shown(vault->fangjian[static_cast<std::size_t>(room)]));
        EXPECT_EQ(Count({Shown(vault->fangjian[0]), Shown(vault->fangjian[1]), Shown(vault->fangjian[2]),
                         Shown(vault->fangjian[3]), Shown(vault->fangjian[4])}),
                  1);
    }
}

// ---- the tasting room and the parking on their own ----

TEST(TastingRoom, TheLeastBusyRouteTiesToTheLowerNumber) {
    // Built on its own without a scene, since the choice of route needs just the three counts and
    // the length.
    pinchang room;
    struct Case {
        int p1, p2, p3, length, route;
    };
    // The length is how many routes are open, counted from route 1. Counts 3, 2, 2 with length 1
    // give route 1 although it is the busiest, and 1, 1, 0 with length 2 give route 1 because the
    // empty route 3 is not open. With 2, 1, 1 and length 3, routes 2 and 3 tie and the lower one
    // wins.
    for (const Case& c : {Case{0, 0, 0, 3, 1}, Case{2, 1, 1, 3, 2}, Case{1, 1, 0, 3, 3}, Case{3, 2, 2, 1, 1},
                          Case{1, 0, 0, 2, 2}, Case{1, 1, 0, 2, 1}, Case{0, 1, 0, 5, 1}}) {
        room.P1 = c.p1, room.P2 = c.p2, room.P3 = c.p3;
        EXPECT_EQ(room.GetMin(c.length), c.route) << c.p1 << c.p2 << c.p3 << " length " << c.length;
    }
}

TEST(TastingRoom, ALockedRoomEarnsNothingAndSendsNoCarsAndLevelsShowRoomsAndChefs) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildParking, scenes::BuildTastingRoom});
    pinchang* room = kit.hub()->pinchang.get();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->IsOpen());
    EXPECT_FLOAT_EQ(room->GetIcomeOneMin(), 0.0f);
    EXPECT_TRUE(Shown(room->gangjian2));
    EXPECT_EQ(shengcheng::Instance()->unlockTasteArea, 0);
    // At space level 1 a car would be due every 4 to 9 s, so 30 s cover at least three intervals.
    // No car in that time means that the lock holds them back.
    kit.RunSeconds(30.0);
    EXPECT_EQ(Live<qiche>(), 0);

    room->UpdateBuilding(91, 5);
    EXPECT_TRUE(Shown(room->fangjian[2]));
    EXPECT_FALSE(Shown(room->fangjian[0]));
    EXPECT_TRUE(room->chef01->gameObject()->activeSelf() && room->chef02->gameObject()->activeSelf() &&
                room->chef03->gameObject()->activeSelf());
    // Going back down to level 1 must hide the second chef again, so the display has to follow the
    // level in both directions and not just add chefs.
    room->UpdateBuilding(91, 1);
    EXPECT_FALSE(room->chef02->gameObject()->activeSelf());

    // A value already at 90 must come out of shen1 unchanged.
    room->niuLV[1] = 90;
    room->shen1();
    EXPECT_EQ(room->niuLV[1], 90);
}

TEST(Parking, EachSpaceLevelFreesItsGroupOnceAndTheIncomeNeedsTheUnlock) {
    HeadFactoryKit kit;
    kit.Build({scenes::BuildParking, scenes::BuildTastingRoom});
    tingche* parking = kit.hub()->tc.get();
    ASSERT_NE(parking, nullptr);
    shangdianluxian* routes = parking->tc.get();
    ASSERT_EQ(routes->tingche.size(), 18u);
    // A space is free while its kaiguan is false. The result holds the indexes and not just a
    // number, so a test sees which group was opened.
    const auto freeSpaces = [&] {
        std::vector<int> free;
        for (std::size_t i = 0; i < routes->tingche.size(); ++i)
            if (!routes->tingche[i].kaiguan) free.push_back(static_cast<int>(i));
        return free;
    };
    EXPECT_EQ(parking->SpaceLevel(), 1);
    EXPECT_EQ(freeSpaces(), (std::vector<int>{0, 1, 2}));

    // A car holds space 4 of the second group; opening the third touches neither.
    parking->UpdateUnit(tingche::kSpaceUnit, 2);
    routes->tingche[4].kaiguan = true;
    parking->UpdateUnit(tingche::kSpaceUnit, 3);
    // Each level opens three spaces: level 3 adds 6, 7 and 8. Space 4 must stay taken, because
    // freeing it again would offer an occupied space to the next car.
    EXPECT_EQ(freeSpaces(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    // chewei counts the open spaces and aa the free ones among them: nine are open, one is held,
    // so eight remain.
    EXPECT_EQ(parking->chewei, 9);
    EXPECT_EQ(routes->aa, 8);

    // Level 8 lies past the last group. The spaces stop at 18, and with space 4 still held 17 are
    // free.
    parking->UpdateUnit(tingche::kSpaceUnit, 8);
    EXPECT_EQ(freeSpaces().size(), 17u);
    EXPECT_EQ(ShownList(parking->tingchewei), std::vector<bool>(7, true));

    EXPECT_FLOAT_EQ(parking->GetIcomeOneMin(), 0.0f) << "not bought yet";
    kit.hub()->pinchang->Unlocked();
    EXPECT_TRUE(Shown(parking->UnlockZone));
    EXPECT_FLOAT_EQ(parking->GetIcomeOneMin(), 0.0f) << "the parking has a card of its own";
    // The income depends on the saved unlock of the parking itself. Opening the tasting room
    // merely shows the zone where the parking can be bought.
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Parking, 51), 1);
    EXPECT_GT(parking->GetIcomeOneMin(), 0.0f);
}

TEST(VisitorSpawner, IntervalsShortenWithTheSpaceLevelAndNewLooksComeFirstInListOrder) {
    for (int level : {7, 9, 12}) EXPECT_EQ(shengcheng::NextInterval(level), 4);
    // The interval is random below the top levels, so repeated draws check its bounds, both of
    // which are allowed.
    for (int i = 0; i < 200; ++i) {
        const int interval = shengcheng::NextInterval(1);
        EXPECT_GE(interval, 4);
        EXPECT_LE(interval, 9);
    }
    HeadFactoryKit kit;
    kit.Build({scenes::BuildParking});
    shengcheng* spawner = shengcheng::Instance();
    ASSERT_EQ(spawner->variant.size(), 4u);
    // Variant 1 is marked as already seen, so the search for a new look must step over it and give
    // 0, 2 and 3 in turn.
    spawner->variantCame[1] = true;
    const eng::Template fallback = spawner->variant[3];
    for (std::size_t expected : {0u, 2u, 3u}) {
        const VisitorLook look = spawner->GetVisitor(fallback);
        EXPECT_EQ(look.look.path(), spawner->variant[expected].path());
        EXPECT_TRUE(look.isNewVisitor);
    }
    // Once every variant has come, the spawner still returns a look but no longer calls it new.
    EXPECT_FALSE(spawner->GetVisitor(fallback).isNewVisitor);
    // Adding a variant that is already in the list, or an empty one, must leave the list at four
    // entries.
    spawner->AddNewVisitorModel(spawner->variant[0]);
    spawner->AddNewVisitorModel({});
    EXPECT_EQ(spawner->variant.size(), 4u);
}

// ---- visitors in the real scene ----

struct VisitorWatch {
    // Starts at zero and can only be lowered, so it stays zero unless a route count was seen below
    // zero.
    int minRouteCount = 0;
    int maxCars = 0;
};

// Opens the room at once (as the countdown's end does) and sends visitors.
pinchang* OpenRoom(HeadFactoryKit& kit) {
    pinchang* room = kit.hub()->pinchang.get();
    room->Unlocked();
    return room;
}

// Steps a second at a time, watching the route counts and the cars on their way in.
void Watch(HeadFactoryKit& kit, double seconds, VisitorWatch& watch) {
    // The watch is passed in and not reset, so its extremes carry over from one call to the next.
    // The counts are sampled at the end of each second.
    for (double t = 0.0; t < seconds; t += 1.0) {
        kit.RunSeconds(1.0);
        const pinchang* room = kit.hub()->pinchang.get();
        watch.minRouteCount = std::min({watch.minRouteCount, room->P1, room->P2, room->P3});
        watch.maxCars = std::max(watch.maxCars, shengcheng::Instance()->NowNumber);
    }
}

// Whether `paid` splits into `tickets` x ticket + `tastings` x tasting with as many tastings as visitors
// that left their seats and at most a desk's worth of tickets more.
bool SplitsIntoTicketsAndTastings(double paid, double ticket, double tasting, int& tastingsOut) {
    // One more tasting adds its price and a ticket, about 21 tickets' worth when a ticket is 5
    // percent of a tasting, so up to 15 extra tickets cannot pass for one. With a ticket of 5 and
    // a tasting of 100, 325 splits into 3 tastings and 2 extra tickets: 5 x 5 + 300. The tasting
    // price must be positive, since the loop ends when the tastings alone exceed the sum.
    for (int tastings = 0; tastings * tasting <= paid + 0.5; ++tastings)
        for (int extra = 0; extra <= 15; ++extra)
            if (std::abs((tastings + extra) * ticket + tastings * tasting - paid) < 0.5) {
                tastingsOut = tastings;
                return true;
            }
    return false;
}

TEST(Visitors, HoursOfVisitorsAllLeavePayByTheirFormulasAndTheCountsComeBack) {
    // Coarser frames keep an hour of visitors quick; every threshold the visitors and cars use is wider than
    // a frame's step.
    HeadFactoryKit kit({.seed = 7, .frameTime = 1.0 / 20.0});
    kit.Build({scenes::BuildParking, scenes::BuildTastingRoom, scenes::BuildVisitorBus});
    pinchang* room = OpenRoom(kit);
    ASSERT_TRUE(room->IsOpen());
    tingche* parking = kit.hub()->tc.get();
    shangdianluxian* routes = parking->tc.get();
    // Room level 3 opens all three routes; space level 6 opens all 18 spaces (a car every 4 s).
    room->UpdateBuilding(91, 3);
    parking->UpdateUnit(tingche::kSpaceUnit, 6);
    // Read after the room has its level and before any visitor pays. Ticket and tasting are each
    // truncated from this one figure: an income of 250 gives a ticket of 12, not 12.5.
    const float tastingIncome = room->TastingIncome();
    const double tasting = eng::TruncToInt(tastingIncome);
    const double ticket = eng::TruncToInt(tastingIncome * 0.05f);
    const double fee = qiche::ParkingFee();
    ASSERT_GT(ticket, 0.0);

    VisitorWatch watch;
    Watch(kit, 40.0 * 60.0, watch);
    EXPECT_GE(watch.minRouteCount, 0);
    EXPECT_LE(watch.maxCars, shengcheng::kMaxCarsOnTheWay + 1);

    // No more cars: everyone on the way finishes and leaves.
    shengcheng::Instance()->unlockTasteArea = 0;
    Watch(kit, 8.0 * 60.0, watch);
    EXPECT_EQ(Live<qiche>(), 0);
    EXPECT_EQ(Live<youke>(), 0);
    EXPECT_EQ(Live<youke1>(), 0);
    EXPECT_EQ(shengcheng::Instance()->NowNumber, 0);
    // A sum of zero could hide a +1 beside a -1. The check of the lowest route count below rules
    // that out.
    EXPECT_EQ(room->P1 + room->P2 + room->P3, 0);
    EXPECT_EQ(routes->aa, parking->chewei) << "every space is free again";
    EXPECT_GE(watch.minRouteCount, 0);

    const double parked = kit.Paid("parking", ResourcesType::Money);
    ASSERT_GT(parked, 0.0);
    // Every payment is the same fee, so the total must be a whole multiple of it. The same
    // division later gives the number of cars.
    EXPECT_NEAR(std::fmod(parked, fee), 0.0, 0.01) << "each car pays the fee";
    const double tasted = kit.Paid("tasting", ResourcesType::Money);
    int tastings = 0;
    ASSERT_TRUE(SplitsIntoTicketsAndTastings(tasted, ticket, tasting, tastings)) << tasted;
    EXPECT_GT(tastings, 50);
    const int cars = static_cast<int>(std::lround(parked / fee));
    EXPECT_EQ(tastings, cars) << "one visitor per car tasted";
}

TEST(Visitors, AKillAtASeededMomentLosesNoPaymentAndTheVisitorsStartAgain) {
    HeadFactoryKit kit({.seed = 11});
    kit.Build();
    OpenRoom(kit);
    VisitorWatch watch;
    Watch(kit, 10.0 * 60.0 + 17.0, watch);
    const float money = kit.main()->Money();
    // Nothing is saved on the way out, so only what was already written at each payment can come
    // back.
    kit.Restart(SaveFirst::No);
    EXPECT_FLOAT_EQ(kit.main()->Money(), money) << "the wallet reaches the device at every payment";
    // The restart builds the scene again, so the room is fetched anew and the earlier pointer is
    // not used.
    pinchang* room = kit.hub()->pinchang.get();
    ASSERT_TRUE(room->IsOpen());
    // Cars and visitors are not carried over a restart. Their counts must start from zero too, or
    // a route would stay busy with nobody on it.
    EXPECT_EQ(room->P1 + room->P2 + room->P3, 0);
    EXPECT_EQ(shengcheng::Instance()->NowNumber, 0);
    Watch(kit, 5.0 * 60.0, watch);
    EXPECT_GT(kit.Paid("parking", ResourcesType::Money), 0.0);
    EXPECT_GE(watch.minRouteCount, 0);
}

TEST(Visitors, TheConstructionCountdownResumesAfterAKillAndOpensTheRoom) {
    HeadFactoryKit kit;
    kit.Build();
    pinchang* room = kit.hub()->pinchang.get();
    room->Unlock(0);
    kit.main()->SaveNow();
    kit.RunSeconds(1.0);
    EXPECT_FALSE(room->IsOpen()) << "the room counts as locked while it is built";
    // The saved key is 1 while the room is being built and returns to 0 when it opens, which is
    // how the restarted scene can tell that the work was under way.
    EXPECT_EQ(DataMgr::GetInt("Tasting1"), 1);
    kit.RunSeconds(200.0);
    kit.main()->SaveNow();
    kit.Restart(SaveFirst::No);
    room = kit.hub()->pinchang.get();
    EXPECT_TRUE(room->isUnlocking);
    EXPECT_FALSE(room->IsOpen());
    for (UIUnlockItem* card : eng::FindObjectsOfType<UIUnlockItem>(true)) {
        if (card->baType == BAreaType::Tasting) {
            EXPECT_TRUE(card->hasUnlock) << "bought: it cannot be bought again";
        }
    }
    EXPECT_EQ(Live<qiche>(), 0);
    // The room has been building for 201 s when it is killed, and is still closed after the
    // restart. These 420 s bring the running time to 621 s, by which the room must be open.
    kit.RunSeconds(420.0);
    EXPECT_TRUE(room->IsOpen());
    EXPECT_EQ(DataMgr::GetInt("Tasting1"), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("unlockTasteArea"), 1);
    kit.RunSeconds(60.0);
    EXPECT_GT(Live<qiche>(), 0);
}

TEST(Visitors, AngryCarsLeaveTheirCountSoTheSpawnerNeverStopsForGood) {
    HeadFactoryKit kit({.seed = 3});
    kit.Build();
    OpenRoom(kit);
    tingche* parking = kit.hub()->tc.get();
    // Every space taken: every car waits at the gate until it leaves angry.
    for (weizhikaiguan& space : parking->tc->tingche) space.kaiguan = true;
    // The flags above were written directly, so jiancha is called once after the loop and before
    // any time passes.
    parking->tc->jiancha();
    VisitorWatch watch;
    Watch(kit, 20.0 * 60.0, watch);
    // If a car that leaves angry stayed in the count, the spawner would reach its limit and stop,
    // and the fees would end with it. Angry cars pay the parking fee as well, so the total shows
    // how many have come and gone.
    EXPECT_GT(kit.Paid("parking", ResourcesType::Money), 11.0 * qiche::ParkingFee())
        << "more than eleven angry cars";
    EXPECT_EQ(kit.Paid("tasting", ResourcesType::Money), 0.0);
    EXPECT_GT(Live<qiche>(), 0) << "cars still come";
}

TEST(Visitors, TheBusLetsOutFivePairsAndLeavesAfterTenReturnsTripAfterTrip) {
    HeadFactoryKit kit({.seed = 5});
    kit.Build();
    pinchang* room = OpenRoom(kit);
    shengcheng* spawner = shengcheng::Instance();
    spawner->unlockTasteArea = 0;  // only the bus brings visitors
    eng::GameObject* busObject = spawner->busPrefab.get();
    ASSERT_NE(busObject, nullptr);
    Bus* bus = busObject->GetComponent<Bus>();
    const float tastingIncome = room->TastingIncome();
    int trips = 0;
    int peakVisitors = 0;
    VisitorWatch watch;
    bool wasActive = false;
    // The loop ends after eight trips, or after 40 minutes if the bus gets stuck, so a hanging bus
    // fails the trip count and does not hang the test.
    for (int second = 0; second < 40 * 60 && trips < 8; ++second) {
        if (!busObject->activeSelf()) {
            // An inactive bus counts as a finished trip only if it was active a second earlier.
            // The first pass therefore sends the bus without counting a trip.
            if (wasActive) ++trips;
            spawner->Bus_Enter();
        }
        wasActive = busObject->activeSelf();
        Watch(kit, 1.0, watch);
        peakVisitors = std::max(peakVisitors, Live<youke>());
    }
    EXPECT_EQ(trips, 8);
    // Never more than one stop's visitors at a time: those of one trip must be gone before the
    // next trip lets its own out.
    EXPECT_EQ(peakVisitors, Bus::kVisitorsPerStop);
    EXPECT_GE(watch.minRouteCount, 0);
    // The pass that counted the eighth trip also sent the bus once more, so the counter has to be
    // zero with a ninth trip just begun.
    EXPECT_EQ(bus->customerCount, 0);
    const double tasted = kit.Paid("tasting", ResourcesType::Money);
    int tastings = 0;
    EXPECT_TRUE(SplitsIntoTicketsAndTastings(tasted, eng::TruncToInt(tastingIncome * 0.05f),
                                             eng::TruncToInt(tastingIncome), tastings));
    // Asks for seven trips' worth of tastings out of eight, which leaves a margin of one full
    // stop.
    EXPECT_GE(tastings, 8 * Bus::kVisitorsPerStop - Bus::kVisitorsPerStop);
}

}  // namespace
