// The curd rack store: counts and saves of every operation as a table, the load from the save, the
// promises, the hand-over points (one per three places) and the tags; one rack place; the gates of the
// empty-rack conveyor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "framework/save/data_mgr.h"
#include "head_factory/brine/empty_rack.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/milk_lump_racks.h"

namespace {

using economy_test::World;

// Ends in an underscore while the store's own tag begins with one, which is why the keys below
// have two in a row.
const std::string kPrefix = "210401_";
// Both keys are written out in full instead of being built from the store's tag, so a change to
// the key format, which would orphan counts already saved, fails here.
const std::string kLumpsKey = "st_storage_cheese_210401__lump_Racks";
const std::string kRacksKey = "st_show_rack_210401__lump_Racks";

// A press line's store of `places` rack places (each with two lump models), one load and one upload point
// per three places, in a world whose save it uses.
class Store {
public:
    explicit Store(int places) {
        world.harness.Build([&] {
            for (int i = 0; i < places; ++i) {
                auto* rack = world.harness.Add<CheeseRack>("Rack" + std::to_string(i));
                // Two lump models under one holder give a rack a capacity of 2. The numbers in the
                // tests rest on this: 6 places hold 12 lumps.
                eng::Transform* lumps = world.harness.CreateObject("Lumps", rack->transform())->transform();
                world.harness.CreateObject("Lump0", lumps);
                world.harness.CreateObject("Lump1", lumps);
                rack->lstShowCheese = {lumps};
                racks.push_back(rack);
                // Both lists get the racks in the same order, so place i is racks[i] for filling
                // as well as for unlocking.
                store.lstStorageSort.emplace_back(rack);
                store.lstUnlockSort.emplace_back(rack);
            }
            // Rounds up, so a last group of fewer than three places still gets its points: 6
            // places give (6 + 2) / 3 = 2, and 1 place gives 1.
            for (int i = 0; i < (places + 2) / 3; ++i) {
                loads.push_back(world.harness.Add<PathCell>("Load" + std::to_string(i)));
                uploads.push_back(world.harness.Add<PathCell>("Upload" + std::to_string(i)));
                store.lstLoadPoints.emplace_back(loads.back());
                store.lstUploadPoints.emplace_back(uploads.back());
            }
        });
        // Runs only after the lists are filled. The store has no tag and no loaded counts yet; a
        // test gets those with its first UpdateUnlock.
        world.Start();
    }

    int ShownLumps(int place) const {
        int shown = 0;
        for (const eng::Ref<eng::Transform>& holder : racks[static_cast<std::size_t>(place)]->lstShowCheese)
            for (std::size_t i = 0; i < holder->childCount(); ++i)
                shown += holder->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }

    // Declared before the store, so it is destroyed after it: the store's lists refer to racks and
    // points that live in this world.
    World world{1, false};
    MilkLumpRacks store;
    std::vector<CheeseRack*> racks;
    std::vector<PathCell*> loads;
    std::vector<PathCell*> uploads;
};

TEST(MilkLumpRacks, EachOperationMovesTheCountsWithinTheirLimitsAndSavesThemUnderTheStoresTag) {
    enum class Op {
        AddCheese,
        RemoveCheese,
        AddFullRack,
        AddEmptyRack,
        RemoveFullRack,
        RemoveEmptyRack,
        SetShowRack
    };
    struct Case {
        const char* what;
        int racks;  // present before, of 6 unlocked places
        int lumps;  // before
        Op op;
        int count;
        // Stays 0 in the rows whose operation returns nothing.
        int result;  // the racks that found no place (or none to take), where the operation tells
        int racksAfter;
        int lumpsAfter;
        // False where the operation changes neither count; the save must then be left untouched.
        bool saves;
    };
    // With 2 lumps to a rack, 10 + 5 lumps stop at 12, and 5 empty racks on 4 of 6 places leave 3
    // over. A full rack put back on a full store finds no place, yet its 2 lumps still go in (4 to
    // 6), so that row both reports 1 and saves. Taking a full rack needs 2 lumps; with only 1
    // nothing changes.
    const Case cases[] = {
        {"a porter's lump", 3, 2, Op::AddCheese, 1, 0, 3, 3, true},
        {"lumps beyond the capacity", 6, 10, Op::AddCheese, 5, 0, 6, 12, true},
        {"lumps taken from an empty store", 3, 0, Op::RemoveCheese, 2, 0, 3, 0, false},
        {"lumps taken", 3, 5, Op::RemoveCheese, 2, 0, 3, 3, true},
        {"empty racks filling the free places", 4, 0, Op::AddEmptyRack, 5, 3, 6, 0, true},
        {"empty racks at a full store", 6, 0, Op::AddEmptyRack, 5, 5, 6, 0, false},
        {"a full rack put back on a full store", 6, 4, Op::AddFullRack, 1, 1, 6, 6, true},
        {"a full rack put back", 2, 4, Op::AddFullRack, 1, 0, 3, 6, true},
        {"a full rack taken with one lump in the store", 3, 1, Op::RemoveFullRack, 1, 0, 3, 1, false},
        {"two full racks taken", 4, 8, Op::RemoveFullRack, 2, 0, 2, 4, true},
        {"an empty rack taken", 3, 0, Op::RemoveEmptyRack, 1, 0, 2, 0, true},
        {"more empty racks than there are", 2, 0, Op::RemoveEmptyRack, 3, 1, 0, 0, true},
        {"an empty rack from a store without racks", 0, 0, Op::RemoveEmptyRack, 2, 2, 0, 0, false},
        {"racks set, each full", 1, 0, Op::SetShowRack, 4, 0, 4, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s(6);
        MilkLumpRacks& store = s.store;
        // Must come before the counts are set: the first unlock puts the prefix on the tag and
        // loads the counts, and on a fresh save it sets a rack at each of the 6 places.
        store.UpdateUnlock(6, kPrefix);
        store.m_iCurShowRack = c.racks;
        store.m_iCurStorage = c.lumps;
        // The counts were written straight into the fields, so this brings the rack objects in
        // line with them before the operation runs.
        store.UpdateRacks();
        // No operation can leave a count of -1, so finding it afterwards means nothing was
        // written. It is set after the setup, which may itself save.
        DataMgr::SetInt(kLumpsKey, -1);
        DataMgr::SetInt(kRacksKey, -1);

        int result = 0;
        switch (c.op) {
            case Op::AddCheese:
                store.AddCheese(c.count);
                break;
            case Op::RemoveCheese:
                store.RemoveCheese(c.count);
                break;
            case Op::AddFullRack:
                result = store.AddFullRack(c.count);
                break;
            case Op::AddEmptyRack:
                result = store.AddEmptyRack(c.count);
                break;
            case Op::RemoveFullRack:
                store.RemoveFullRack(c.count);
                break;
            case Op::RemoveEmptyRack:
                result = store.RemoveEmptyRack(c.count);
                break;
            case Op::SetShowRack:
                store.SetShowRack(c.count);
                break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(store.CurShowRack(), c.racksAfter);
        EXPECT_EQ(store.CurStorage(), c.lumpsAfter);
        // Both keys are written together even when one count has not moved: a lump added to 3
        // racks also saves the 3.
        EXPECT_EQ(DataMgr::GetInt(kLumpsKey, 0), c.saves ? c.lumpsAfter : -1);
        EXPECT_EQ(DataMgr::GetInt(kRacksKey, 0), c.saves ? c.racksAfter : -1);
    }
}

TEST(MilkLumpRacks, LumpsSpreadOverTheRacksPresentInOrderAndTheRackObjectsFollowTheCounts) {
    Store s(6);
    s.store.UpdateUnlock(4, kPrefix);
    // The save is fresh, so the 4 unlocked places already have racks and the 5 lumps fill them
    // from the front as 2 + 2 + 1.
    s.store.AddCheese(5);
    // The maximum counts all 6 places, locked ones too, whereas IsFull below goes by the racks
    // present and turns true at 5 + 3 = 8.
    EXPECT_EQ(s.store.m_iMaxStorage, 12);
    const int lumps[] = {2, 2, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.racks[i]->m_iCurStorage, lumps[i]);
        if (i < 4) {
            EXPECT_EQ(s.ShownLumps(i), lumps[i]);
        }
        EXPECT_EQ(s.racks[i]->gameObject()->activeSelf(), i < 4) << "a rack at each of the 4 unlocked places";
        EXPECT_EQ(s.racks[i]->IsUnlock(), i < 4);
    }
    EXPECT_EQ(s.store.GetFullRack(), 2);
    // Place 2 holds 1 of 2 lumps, so it is the first with room.
    EXPECT_EQ(s.store.GetCurStorageRackTag(), 2);
    EXPECT_EQ(s.store.GetCurFullRackTag(), 0);
    EXPECT_FALSE(s.store.IsFull());
    s.store.AddCheese(3);
    EXPECT_TRUE(s.store.IsFull());
    EXPECT_EQ(s.store.GetCurStorageRackTag(), 1) << "no place with room reads as 1";
}

TEST(MilkLumpRacks, TheSavedCountsLoadOnceUnderTheTagAndUnlockingAddsRacksAtOnce) {
    {
        // A saved odd lump count loads as the even count below it; a saved store keeps its racks.
        Store s(6);
        // The counts have to be in the save before the first UpdateUnlock, as that call does the
        // loading.
        DataMgr::SetInt(kLumpsKey, 7);
        DataMgr::SetInt(kRacksKey, 2);
        s.store.UpdateUnlock(3, kPrefix);
        EXPECT_EQ(s.store.lumpRacksTag, "210401__lump_Racks");
        // 7 is rounded down to 6, but not cut to the 4 lumps that the two saved racks can hold.
        EXPECT_EQ(s.store.CurStorage(), 6);
        EXPECT_EQ(s.store.CurShowRack(), 2);
        // Were the second prefix added as well, the counts would go on being saved under a
        // different key from the one they were loaded from.
        s.store.UpdateUnlock(3, "again_");
        EXPECT_EQ(s.store.lumpRacksTag, "210401__lump_Racks") << "the prefix is put in front once";
    }
    // A new world starts with a fresh save: the 2 racks saved in the block above would otherwise
    // show up here instead of 3.
    Store s(6);
    s.store.UpdateUnlock(3, kPrefix);
    EXPECT_EQ(s.store.CurShowRack(), 3) << "a fresh store has a rack at each unlocked place";
    s.store.UpdateUnlock(6, kPrefix);
    EXPECT_EQ(s.store.CurShowRack(), 6);
    EXPECT_EQ(DataMgr::GetInt(kRacksKey, -1), 6) << "the added racks are saved, so a restart keeps them";
}

TEST(MilkLumpRacks, PromisedRacksCountPerCarrierAndTheMissingRacksStayWithinTheUnlockedPlaces) {
    Store s(6);
    s.store.UpdateUnlock(6, kPrefix);
    // Leaves 2 racks on 6 places, so 4 are missing. The expected values below are these 4 less the
    // promises, kept between 0 and the 6 unlocked places.
    s.store.RemoveEmptyRack(4);
    eng::Transform* forklift = s.world.harness.CreateObject("chace")->transform();
    eng::Transform* other = s.world.harness.CreateObject("chace0a")->transform();
    EXPECT_EQ(s.store.GetNotRack(), 4);
    s.store.SetPrepareRack(forklift, 3);
    // If promises added up, 3 + 2 would exceed the 4 missing and the result would be 0 instead of
    // 4 - 2 = 2.
    s.store.SetPrepareRack(forklift, 2);
    EXPECT_EQ(s.store.GetNotRack(), 2) << "a second promise replaces the first";
    // 4 - 2 - 9 is below zero and reads as 0; with -20 in its place, 4 - 2 + 20 = 22 is cut to 6.
    s.store.SetPrepareRack(other, 9);
    EXPECT_EQ(s.store.GetNotRack(), 0);
    s.store.SetPrepareRack(other, -20);
    EXPECT_EQ(s.store.GetNotRack(), 6);
    // Without this the -20 would still lift the result to 6 and hide whether the destroyed
    // carrier's 2 had been dropped.
    s.store.ClearPrepare(other);
    eng::Destroy(forklift->gameObject());
    s.world.harness.Step();
    EXPECT_EQ(s.store.GetNotRack(), 4) << "a carrier that is gone promises nothing";
}

TEST(MilkLumpRacks, EachPointServesThreePlacesAndOnlyAFreePointIsHandedOut) {
    Store s(6);
    s.store.UpdateUnlock(6, kPrefix);
    PathCell* point = nullptr;

    // Lumps: the first usable place with room. Places 0 to 2 full: place 3 uses point 1.
    s.store.AddCheese(6);
    // Place i uses point i / 3, so places 0 to 2 share point 0 and places 3 to 5 share point 1.
    ASSERT_TRUE(s.store.TryGetLoadPoint(point));
    EXPECT_EQ(point, s.loads[1]);
    s.loads[1]->isUsed = true;
    // Point 0 is free, but its three places are full, so it is not offered in place of point 1.
    EXPECT_FALSE(s.store.TryGetLoadPoint(point)) << "the places with room share the reserved point";

    // Full racks: searched from the last place back; place 2 is the last full one.
    ASSERT_TRUE(s.store.TryGetUpLoadPoint(point));
    EXPECT_EQ(point, s.uploads[0]);
    s.uploads[0]->isUsed = true;
    EXPECT_FALSE(s.store.TryGetUpLoadPoint(point));

    // Empty racks: the first place without one, in unlock order. Place 4 after two racks left.
    s.uploads[0]->isUsed = false;
    s.store.m_iCurShowRack = 4;
    s.store.UpdateRacks();
    // Racks stand at places 0 to 3, so the first gap is place 4, and 4 / 3 = 1.
    ASSERT_TRUE(s.store.TryGetNotRackPonit(point));
    EXPECT_EQ(point, s.uploads[1]);

    // Never unlocked and with empty lists: the searches have to report false rather than reach for
    // a first element.
    MilkLumpRacks bare;
    EXPECT_FALSE(bare.TryGetLoadPoint(point));
    EXPECT_FALSE(bare.TryGetUpLoadPoint(point));
    EXPECT_FALSE(bare.TryGetNotRackPonit(point));
    EXPECT_TRUE(bare.IsFull()) << "a store without places has no room";
    EXPECT_EQ(bare.GetCurFullRackTag(), 1);
}

TEST(CheeseRack, LumpsStayWithinTheRackAndTheRestIsReturned) {
    Store s(1);
    CheeseRack* rack = s.racks[0];
    // The rack is driven directly here, without the store, so its place has to be unlocked by
    // hand.
    rack->UnlockStatus(true);
    EXPECT_TRUE(rack->IsCanUse());
    // Returns what did not fit: 3 into a capacity of 2 leaves 1. RemoveCheese below likewise
    // returns the shortfall, 5 - 2 = 3.
    EXPECT_EQ(rack->AddCheese(3), 1);
    EXPECT_TRUE(rack->IsFull());
    EXPECT_EQ(s.ShownLumps(0), 2);
    EXPECT_EQ(rack->RemoveCheese(5), 3);
    EXPECT_TRUE(rack->IsEmpty());
    EXPECT_EQ(s.ShownLumps(0), 0);
    // Takes the rack away while its place stays unlocked; both conditions are needed for
    // IsNeedRack, as locking the place then shows.
    rack->SetActive(false);
    EXPECT_TRUE(rack->IsNeedRack()) << "unlocked without a rack";
    rack->UnlockStatus(false);
    EXPECT_FALSE(rack->IsNeedRack());
}

TEST(EmptyRackCheck, TheLastAnswerCountsARefusalIsNotCountedAndThePassesStayWithinTheLimit) {
    eng::testing::Harness h;
    auto* gate = h.Add<EmptyRackCheck>("Gate");
    // Without answers: three passes, then held until a porter clears the count.
    EXPECT_TRUE(gate->IsPass());
    EXPECT_TRUE(gate->IsPass());
    EXPECT_TRUE(gate->IsPass());
    EXPECT_FALSE(gate->IsPass());
    // A call refused by the limit still raises the count, here to 4 against a limit of 3. A
    // porter's refusal, tested below, leaves it alone.
    EXPECT_EQ(gate->m_iCurPass, 4);
    gate->ClearPassLimit();

    bool first = true;
    bool last = false;
    // The answers are captured by reference, so the test can change them between calls. Both run
    // in the order added and the later result replaces the earlier one.
    gate->IsPassEvent += [&] { return first; };
    gate->IsPassEvent += [&] { return last; };
    EXPECT_FALSE(gate->IsPass()) << "the last porter says no";
    EXPECT_EQ(gate->m_iCurPass, 0);
    first = false;
    last = true;
    EXPECT_TRUE(gate->IsPass()) << "the last porter says yes";
    EXPECT_EQ(gate->m_iCurPass, 1);
    gate->SetLimitMax(1);
    // The count is already 1, so this call would bring it to 2, over the new limit.
    EXPECT_FALSE(gate->IsPass());
}

TEST(EmptyRack, AHeldRackStopsShowsItsMarkerAndTriesAgainAfterItsRetryTime) {
    eng::testing::Harness h;
    EmptyRack* rack = nullptr;
    eng::GameObject* marker = nullptr;
    EmptyRackCheck* gate = nullptr;
    eng::BoxCollider* gateVolume = nullptr;
    eng::BoxCollider* ahead = nullptr;
    h.Build([&] {
        eng::GameObject* body = h.CreateObject("EmptyRack");
        // The mover needs its speed before EmptyRack is added, because the rack keeps that speed
        // in m_fCacheSpeed and restores it after a hold.
        body->AddComponent<eng::PathMover>()->SetSpeed(2.0f);
        marker = h.CreateObject("stopBack", body->transform());
        gate = h.Add<EmptyRackCheck>("Gate");
        // The rack tells a gate from a rack ahead by the tag of the object it touches.
        gate->gameObject()->SetTag(EmptyRack::kGateTag);
        gateVolume = gate->gameObject()->AddComponent<eng::BoxCollider>();
        eng::GameObject* next = h.CreateObject("RackAhead");
        next->SetTag(EmptyRack::kRackAheadTag);
        ahead = next->AddComponent<eng::BoxCollider>();
        rack = body->AddComponent<EmptyRack>();
        rack->stopBack = marker;
    });
    // Awake ran before the marker was set; hide it as the scene would have.
    marker->SetActive(false);
    EXPECT_FLOAT_EQ(rack->m_fCacheSpeed, 2.0f);

    // With a limit of 0 even the first check is refused. The trigger callbacks are called by hand,
    // so the check happens exactly when the test wants it.
    gate->SetLimitMax(0);
    rack->OnTriggerStay(gateVolume);
    EXPECT_TRUE(rack->IsHeld());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(rack->spline->speed(), 0.0f);
    // Just past the 0.3 s hold. No further trigger call is made in between, so the rack is not
    // stopped again before the expectations.
    h.StepSeconds(0.35);
    EXPECT_FALSE(rack->IsHeld()) << "moves on after 0.3 s to be checked again";
    EXPECT_FLOAT_EQ(rack->spline->speed(), 2.0f);

    gate->SetLimitMax(3);
    // The refused check above was counted too; without clearing it, the pass below would make the
    // count 2 instead of 1.
    gate->ClearPassLimit();
    rack->OnTriggerStay(gateVolume);
    EXPECT_TRUE(rack->isPass);
    rack->OnTriggerStay(gateVolume);
    EXPECT_EQ(gate->m_iCurPass, 1) << "a rack that passed is not counted again";

    // Having passed the gate does not exempt the rack from this hold, and here leaving the trigger
    // releases it, with no time stepped.
    rack->OnTriggerStay(ahead);
    EXPECT_TRUE(rack->IsHeld()) << "the rack ahead holds it";
    rack->OnTriggerExit(ahead);
    EXPECT_FALSE(rack->IsHeld());
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
