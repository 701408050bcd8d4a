// The pieces of the brine loop in the press and brine stations of the real scene: the pools' levels, a
// slot's soak and its one payment, the conveyor's queue and its limit, the pool-2 belt's group slots, the
// crane's choice, stop and restore, the forklifts' loads and restores, the recycler, the porters and the
// bookkeeping's correction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/chace.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/lianggan.h"
#include "head_factory/brine/liushuixian1.h"
#include "head_factory/brine/npc_huojia.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/moju.h"
#include "head_factory/head_factory_kit.h"
#include "scenes/brine_builders.h"
#include "scenes/curd_builders.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::SaveFirst;

// Key of the flag that opens unit 31 of the soaking area, which is pool 1. The income test writes
// 0 to the same key to close the pool again.
std::string Pool1Unlock() {
    return hfkit::UnlockKey(BAreaType::Soaking, 31);
}

// emplace leaves an entry that is already there, so a test can pass its own value for the pool-1
// key. Without one, pool 1 starts open.
hfkit::KitOptions Options(std::map<std::string, int> ints = {}) {
    hfkit::KitOptions options;
    options.storeInts = std::move(ints);
    options.storeInts.emplace(Pool1Unlock(), 1);
    return options;
}

// The press and the brine area on a fresh store, pool 1 open.
class Brine {
public:
    // The starting store goes to the kit's constructor, so it is in place before Build puts up the
    // two stations.
    explicit Brine(std::map<std::string, int> ints = {}) : kit(Options(std::move(ints))) {
        kit.Build({scenes::BuildPress, scenes::BuildBrine});
    }

    // These accessors look their object up on every call and keep no pointer. The tests that call
    // Restart fetch their objects anew afterwards, because a pointer taken before it belongs to
    // the earlier scene.
    yanshuichi* pools() const { return kit.hub()->yanshui.get(); }
    moju* press() const { return kit.hub()->muju.get(); }
    diaoji* crane() const { return pools()->dj.get(); }
    yanshui2* conveyor() const { return pools()->yanshui.get(); }
    soakingManager* books() const { return soakingManager::Instance(); }
    chace* forklift() const { return press()->chace.get(); }
    lianggan* recycler() const { return eng::FindObjectOfType<lianggan>(true); }
    // One number per shelf, in the order of lstEmptyRacks. Two snapshots compared whole also show
    // racks that moved from one shelf to another while the total stayed the same.
    std::vector<int> Shelves() const {
        std::vector<int> out;
        for (const eng::Ref<HJ>& shelf : pools()->lstEmptyRacks) out.push_back(shelf->GetShowRack());
        return out;
    }
    // Keeps the crane and the forklifts out of a test of something else.
    void StopMachines() {
        // The objects are switched off, not removed, so tests can still call Slot, Holder and the
        // save keys on them. The switch-off does not outlast a Restart: the hook test counts on
        // the new scene's crane working.
        crane()->gameObject()->SetActive(false);
        pools()->dj2->gameObject()->SetActive(false);
        forklift()->gameObject()->SetActive(false);
        press()->chace0a->gameObject()->SetActive(false);
    }

    HeadFactoryKit kit;
};

TEST(BrinePools, SlotsPerLevelConveyorSpeedAndCraneAnimationSpeed) {
    Brine b;
    yanshuichi* pools = b.pools();
    struct Case {
        int level, slots;
    };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 16}, Case{7, 16}}) {
        // Four slots per level, held at 16: level 3 gives 3 x 4 = 12, while level 7 gives 16 and
        // not 28.
        pools->UpdateBuilding(yanshuichi::kPool1, c.level);
        EXPECT_EQ(pools->MaxNumber1, c.slots) << "level " << c.level;
    }
    EXPECT_EQ(pools->MaxNumber2, 4);
    EXPECT_FLOAT_EQ(b.conveyor()->speed, 3.0f);
    // Pool 2 is opened by hand. Its unlock flag and its level 1 go into the store first, then
    // Unlock brings the scene in line: the conveyor goes from 3 to 3.02 and the first
    // yanshuichijiesuo1 object is shown while the second stays hidden.
    DataMgr::SetInt(hfkit::UnlockKey(BAreaType::Soaking, 32), 1);
    DataMgr::SetInt(hfkit::BuildingLevelKey(3, 32), 1);
    pools->Unlock(yanshuichi::kPool2);
    EXPECT_FLOAT_EQ(b.conveyor()->speed, 3.02f);
    EXPECT_TRUE(pools->yanshuichijiesuo1[0]->activeSelf());
    EXPECT_FALSE(pools->yanshuichijiesuo1[1]->activeSelf());

    const std::vector<float>& speeds = DataMgr::gd()->originBuildData.soakingCraneSpeed;
    ASSERT_FALSE(speeds.empty());
    // Level 100 gets the last entry of the speed table, multiplied by zoomCount.
    EXPECT_FLOAT_EQ(yanshuichi::CraneAnimSpeed(100), b.kit.main()->zoomCount * speeds.back());
    DataMgr::gd()->originBuildData.soakingCraneSpeed.clear();
    // With no entries there is nothing to look up, and the answer is a plain 1 without the
    // zoomCount factor.
    EXPECT_FLOAT_EQ(yanshuichi::CraneAnimSpeed(3), 1.0f);
    DataMgr::gd()->originBuildData.soakingCraneSpeed = speeds;
}

TEST(BrinePools, IncomePerMinuteCountsTheUnlockedPoolsOnly) {
    Brine b;
    yanshuichi* pools = b.pools();
    const float soak = static_cast<float>(DataMgr::gd()->originBuildData.soakingSliderTime);
    // Income per soak divided by the soak's seconds gives income per second, and 60 of those make
    // a minute. An income of 50 with a soak of 100 s would give 50 / 100 x 60 = 30.
    EXPECT_FLOAT_EQ(pools->GetIcomeOneMin(), pools->S1Income() / soak * 60.0f);
    // The flag is changed in the store alone and the pools are not told. The answer can drop to 0
    // only if GetIcomeOneMin reads the flag at each call.
    DataMgr::SetInt(Pool1Unlock(), 0);
    EXPECT_FLOAT_EQ(pools->GetIcomeOneMin(), 0.0f);
}

TEST(BrineSlot, ASoakPaysOnceAndOfflineTimeCompletesAtMostOneSoak) {
    Brine b;
    b.StopMachines();
    yanshui1* slot = b.crane()->Slot(0);
    slot->ActiveItem();
    // A payment is the income cut to whole money, so the expected sum is cut the same way. The
    // assertion below rules out an income under 1, with which a missing payment would look the
    // same as a correct one.
    const double paid = eng::TruncToInt(slot->Income());
    ASSERT_GT(paid, 0.0);
    const float soak = static_cast<float>(DataMgr::gd()->originBuildData.soakingSliderTime);
    // The two runs stop one second before the end of the soak and one second after it, so a frame
    // more or less does not change the result.
    b.kit.RunSeconds(soak - 1.0);
    EXPECT_FALSE(slot->pao);
    b.kit.RunSeconds(2.0);
    EXPECT_TRUE(slot->pao);
    EXPECT_EQ(DataMgr::GetInt(slot->cheeseRackTag + "_Complete"), 1);
    // The finished rack stays in its slot for two more soak times, long enough for a second and a
    // third payment to show if the slot started over.
    b.kit.RunSeconds(soak * 2.0);
    EXPECT_DOUBLE_EQ(b.kit.Paid("brine", ResourcesType::Money), paid);

    // A second slot, 10 s in, away for 200 s: one soak, paid on the first frame after the catch-up.
    yanshui1* other = b.crane()->Slot(1);
    other->ActiveItem();
    b.kit.RunSeconds(10.0);
    b.books()->Online(200.0f);
    EXPECT_FALSE(other->pao);
    b.kit.RunSeconds(0.1);
    EXPECT_TRUE(other->pao);
    // The first slot still holds its finished rack through the catch-up and this extra time. A
    // total of exactly two payments therefore also shows that the time away did not pay the first
    // slot again.
    b.kit.RunSeconds(soak * 2.0);
    EXPECT_DOUBLE_EQ(b.kit.Paid("brine", ResourcesType::Money), 2.0 * paid);
    // A pool-2 slot pays its pool's income under the same name.
    yanshui1* second = b.pools()->dj2->Slot(0);
    second->ActiveItem();
    const double paid2 = eng::TruncToInt(second->Income());
    b.kit.RunSeconds(soak + 1.0);
    EXPECT_DOUBLE_EQ(b.kit.Paid("brine", ResourcesType::Money), 2.0 * paid + paid2);
    // The saved value under the slot's key is 1 as long as the rack is in it. FinishStep clears
    // the key and the slot together, so the store and the scene do not disagree about the rack.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(other->SaveKey()), 1);
    other->FinishStep();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(other->SaveKey()), 0);
    EXPECT_FALSE(other->HoldsRack());
}

TEST(BrineConveyor, RacksQueueOnePerPointBehindAClosedEndGateAndTheLimitCountsPromisedPlaces) {
    Brine b;
    b.StopMachines();
    yanshui2* belt = b.conveyor();
    // With the gate at the end of the path shut, the first rack cannot leave and the others have
    // to line up behind it.
    SetPoint(belt->weizhi, yanshui2::kEndGate, false);
    for (int i = 0; i < 3; ++i) {
        belt->shengcheng();
        b.kit.RunSeconds(6.0);
    }
    b.kit.RunSeconds(30.0);
    ASSERT_EQ(b.books()->soakingArea2.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const zhishiyidong* rack = b.books()->soakingArea2[static_cast<std::size_t>(i)].get();
        // The first rack put on is the head of the queue and stands at point 6, the second at 5
        // and the third at 4.
        EXPECT_EQ(rack->T, 6 - i);
        // The limit applies to the squared distance, so 1e-4 lets a rack stand at most 0.01 units
        // off its point.
        EXPECT_LT(
            (rack->transform()->position() - belt->weizhi[static_cast<std::size_t>(6 - i)].weizhi->position())
                .sqrMagnitude(),
            1e-4f);
    }
    EXPECT_EQ(eng::PlayerPrefs::GetInt("soakingMove"), 3);
    // Three racks stand on the belt and three more are promised: with six places spoken for there
    // is still room. The seventh, promised next, closes the belt, although only three racks are
    // really there. PrepareReduce(4) then withdraws all four promises.
    belt->PrepareAddRack(3);
    EXPECT_TRUE(belt->IsCanPutDown());
    belt->PrepareAddRack(1);
    EXPECT_FALSE(belt->IsCanPutDown());
    belt->PrepareReduce(4);

    // The gate opens: the head goes to the recycler and comes back as an empty rack under way.
    SetPoint(belt->weizhi, yanshui2::kEndGate, true);
    // Four seconds are enough for the head rack only. It leaves soakingArea2 and is counted under
    // the empty-rack key instead, so no rack drops out of the count.
    b.kit.RunSeconds(4.0);
    EXPECT_EQ(b.books()->soakingArea2.size(), 2u);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::SoakingBeltEmptyRack), 1);
}

TEST(BrineConveyor, ASavedCountRestoresThatManyRacksOnTheFirstPoints) {
    Brine b;
    b.StopMachines();
    // The belt itself is empty at this point. The three racks after the restart come from this
    // number alone, which also has to survive the save that SaveFirst::Yes asks for.
    eng::PlayerPrefs::SetInt("soakingMove", 3);
    b.kit.Restart(SaveFirst::Yes);
    soakingManager* books = soakingManager::Instance();
    ASSERT_EQ(books->soakingArea2.size(), 3u);
    // Placed on points 0, 1 and 2, they have moved on since, one point apart.
    EXPECT_EQ(books->soakingArea2[1]->T - books->soakingArea2[0]->T, 1);
    // Only the distances are compared, as the restored racks are already moving. The list runs the
    // other way round here than for racks put on one after another: rack 0 is the rearmost and the
    // higher indexes are ahead of it.
    EXPECT_EQ(books->soakingArea2[2]->T - books->soakingArea2[1]->T, 1);
}

TEST(BrineBelt, ANewGroupTakesTheFirstFreeSlotOrANewOne) {
    Brine b;
    liushuixian1* belt = eng::FindObjectOfType<liushuixian1>(true);
    ASSERT_NE(belt, nullptr);
    const std::string key = SaveTags::Soaking2ConveyorBeltCount;
    // The key itself holds the number of group slots, and the key with _0, _1 and so on holds the
    // racks in each. Slot 2 is never written, so it counts as free.
    DataMgr::SetInt(key, 3);
    DataMgr::SetInt(key + "_0", 2);
    DataMgr::SetInt(key + "_1", 3);
    belt->shengcheng(4);
    // The group of 4 goes into the free slot 2, so the number of slots stays 3. After that no slot
    // is free, and the group of 1 opens slot 3 and raises the number to 4.
    EXPECT_EQ(DataMgr::GetInt(key), 3);
    EXPECT_EQ(DataMgr::GetInt(key + "_2"), 4);
    belt->shengcheng(1);
    EXPECT_EQ(DataMgr::GetInt(key), 4);
    EXPECT_EQ(DataMgr::GetInt(key + "_3"), 1);
    // The sum over the four slots: 2 + 3 + 4 + 1 = 10.
    EXPECT_EQ(b.books()->CurSoaking2ConveyorBeltCount(), 10);
    // A group's object on the belt is named by its slot and its size, here slot 2 with 4 racks.
    EXPECT_NE(belt->transform()->Find("2;4"), nullptr);
}

TEST(BrineCrane, AWholeEmptyRowIsTheLastSlotsOfTheUnlockedOnes) {
    Brine b;
    b.StopMachines();
    diaoji* crane = b.crane();
    b.pools()->UpdateBuilding(yanshuichi::kPool1, 2);
    crane->BuildNumber = 8;
    // Level 2 gives slots 0 to 7, so a row of four means slots 4 to 7. A rack in slot 3 lies
    // outside the row and changes nothing, while one in slot 6 spoils it.
    EXPECT_TRUE(crane->IsSoakingNeedFullRack(4));
    crane->Slot(3)->ActiveItem();
    EXPECT_TRUE(crane->IsSoakingNeedFullRack(4));
    crane->Slot(6)->ActiveItem();
    EXPECT_FALSE(crane->IsSoakingNeedFullRack(4));
    // Nine slots are more than the eight unlocked ones. The answer has to be a plain no, without
    // counting back past slot 0.
    EXPECT_FALSE(crane->IsSoakingNeedFullRack(9));
}

TEST(BrineCrane, PollsEveryHalfSecondPrefersASoakedRackStopsOnItsTargetAndTakesOneRackPerEvent) {
    Brine b;
    diaoji* crane = b.crane();
    // Only the forklifts are switched off. The crane works, and the racks it finds are the ones
    // this test puts there.
    b.forklift()->gameObject()->SetActive(false);
    b.press()->chace0a->gameObject()->SetActive(false);
    b.kit.RunSeconds(1.0);
    yanshui1* slot = crane->Slot(0);
    slot->ActiveItem();
    // Setting pao by hand makes the rack a soaked one without waiting out the soak.
    slot->pao = true;
    ::yanshui* holder = crane->Holder(0);
    // AddFullRack returns the racks that did not fit, so 0 means that both are in the holder.
    ASSERT_EQ(holder->AddFullRack(2), 0);
    // The poll timer starts over here: after 0.4 s the crane must still be idle in state 0, after
    // 0.6 s it must have chosen. Both a soaked rack and full racks are waiting, so state 3 shows
    // that the soaked one goes first.
    crane->checkTime = 0.0f;
    b.kit.RunSeconds(0.4);
    EXPECT_EQ(crane->zhuangtai, 0);
    b.kit.RunSeconds(0.2);
    EXPECT_EQ(crane->zhuangtai, 3);
    // It stops exactly on the soaked slot and lifts from there.
    for (int i = 0; i < 600 && crane->zhuangtai == 3; ++i) b.kit.RunSeconds(0.05);
    EXPECT_EQ(crane->zhuangtai, 4);
    EXPECT_FALSE(slot->HoldsRack());
    // Once lifted, the rack is gone from the slot and saved under the crane's complete key, so it
    // is counted in one place and not in two.
    EXPECT_EQ(DataMgr::GetInt(crane->CompleteKey()), 1);
    EXPECT_EQ(crane->CurTakeRack(), 1);
    // State 1 is the trip for a full rack. By the time the crane starts it, the soaked rack must
    // be on the conveyor and its key cleared.
    for (int i = 0; i < 600 && crane->zhuangtai != 1; ++i) b.kit.RunSeconds(0.05);
    EXPECT_EQ(b.books()->soakingArea2.size(), 1u);
    EXPECT_EQ(DataMgr::GetInt(crane->CompleteKey()), 0);
    // The steps are short because the position has to be read right after the rack is taken,
    // before the crane has moved away from the holder. The loop ends after 600 steps, so a crane
    // that never arrives fails the test and does not hang it.
    for (int i = 0; i < 600 && DataMgr::GetInt(crane->FullKey()) == 0; ++i) b.kit.RunSeconds(0.02);
    EXPECT_LT((crane->transform()->position() - holder->transform()->position()).sqrMagnitude(),
              diaoji::kStopDistance);
    EXPECT_EQ(holder->GetFullRack(), 1);
    // A second TakeStep_1 with a load already on the hook takes nothing, and the holder keeps the
    // last of its two racks.
    crane->TakeStep_1();
    EXPECT_EQ(holder->GetFullRack(), 1);
}

TEST(BrineCrane, ALoadOnTheHookGoesBackAtRestartOrStaysOnTheHookUntilThereIsRoom) {
    Brine b;
    b.StopMachines();
    diaoji* crane = b.crane();
    // The two keys describe a save made in the middle of a carry: the first crane with a full rack
    // on its hook, the second with a soaked one.
    DataMgr::SetInt(crane->FullKey(), 1);
    DataMgr::SetInt(b.pools()->dj2->CompleteKey(), 1);
    b.kit.Restart(SaveFirst::Yes);
    soakingManager* books = soakingManager::Instance();
    yanshuichi* pools = books->soaking.get();
    b.kit.RunSeconds(0.2);
    // Each load is put back and its key cleared. A key left at 1 would bring the same rack back
    // once more at the next restart.
    EXPECT_EQ(pools->dj->Holder(0)->GetFullRack(), 1);
    EXPECT_EQ(DataMgr::GetInt(pools->dj->FullKey()), 0);
    // The soaked rack returns to its slot with pao set, so it counts as finished and does not have
    // to soak again.
    EXPECT_EQ(pools->dj2->Slot(0)->pao && pools->dj2->Slot(0)->HoldsRack(), true);
    EXPECT_EQ(DataMgr::GetInt(pools->dj2->CompleteKey()), 0);

    // Every holder full: the rack stays on the hook, saved, and the crane lowers it into a slot.
    diaoji* first = pools->dj.get();
    for (std::size_t i = 0; i < first->builds1.size(); ++i) first->Holder(i)->AddFullRack(3);
    DataMgr::SetInt(first->FullKey(), 1);
    // LoadArchive is called directly, so the crane restores its load while this scene's holders
    // are full.
    first->LoadArchive();
    EXPECT_EQ(DataMgr::GetInt(first->FullKey()), 1);
    EXPECT_EQ(first->CurTakeRack(), 1);
    b.kit.RunSeconds(15.0);
    EXPECT_EQ(DataMgr::GetInt(first->FullKey()), 0);
    // A lower bound, because the crane can go on to racks from the full holders within these 15 s.
    EXPECT_GE(books->CurSoakingRacks(), 1);
}

TEST(SoakingForklift, TakesWhatTheGroupHoldsWithinItsCarryAndTheRoomAndNeverMore) {
    struct Case {
        int carry, groupFull, room, taken;
    };
    // The load is the smallest of carry, group and room: 2, 3 and 1 give 1, limited by the room;
    // 2, 3 and 5 give 2, limited by the carry; 3, 1 and 5 give 1, limited by the group.
    for (const Case c : {Case{2, 3, 1, 1}, Case{2, 3, 5, 2}, Case{3, 1, 5, 1}}) {
        Brine b;
        b.press()->chace0a->gameObject()->SetActive(false);
        b.crane()->gameObject()->SetActive(false);
        chace* forklift = b.forklift();
        forklift->SetMaxRackCarry(c.carry);
        MilkLumpRacks& group = b.press()->lumpRacks01;
        // The group's own starting racks are cleared first, so the full racks in it are exactly
        // those of the case.
        group.SetShowRack(0);
        group.AddFullRack(c.groupFull);
        // Fill the pool-1 holders up to the wanted room.
        int fill = 9 - c.room;
        // Each holder takes up to three and returns the rest, which goes on to the next one. For a
        // room of 1, nine places less one leave 8 racks, placed as 3, 3 and 2.
        for (std::size_t i = 0; i < b.crane()->builds1.size(); ++i)
            fill = b.crane()->Holder(i)->AddFullRack(fill);
        // The loop stops at the first load, so the count is read before the forklift can put
        // anything down.
        for (int i = 0; i < 600 && forklift->m_iCurFullRack == 0; ++i) b.kit.RunSeconds(0.1);
        EXPECT_EQ(forklift->m_iCurFullRack, c.taken) << c.carry << " " << c.groupFull << " " << c.room;
        EXPECT_EQ(DataMgr::GetInt(forklift->FullKey()), c.taken);
        EXPECT_EQ(group.GetFullRack(), c.groupFull - c.taken);
    }
}

TEST(SoakingForklift, AGroupEmptiedBeforeLoadingGivesNothingAndNoRackAppears) {
    Brine b;
    b.press()->chace0a->gameObject()->SetActive(false);
    b.crane()->gameObject()->SetActive(false);
    chace* forklift = b.forklift();
    MilkLumpRacks& group = b.press()->lumpRacks01;
    group.SetShowRack(0);
    group.AddFullRack(1);
    // The forklift has to be on its way before the group is emptied. Emptied earlier, the group
    // would give it no reason to set out.
    for (int i = 0; i < 100 && forklift->zhuangtai != 1; ++i) b.kit.RunSeconds(0.1);
    ASSERT_EQ(forklift->zhuangtai, 1);
    // The rack it was sent for disappears during the drive, so at the group there is nothing to
    // load.
    group.RemoveFullRack(1);
    b.kit.RunSeconds(30.0);
    int held = 0;
    for (std::size_t i = 0; i < b.crane()->builds1.size(); ++i) held += b.crane()->Holder(i)->GetShowRack();
    EXPECT_EQ(held, 0);
    EXPECT_EQ(forklift->m_iCurFullRack, 0);
    EXPECT_EQ(DataMgr::GetInt(forklift->FullKey()), 0);
    // The fruitless trip must not leave kaiguanc set at one of the forklift's targets either.
    for (const BuildId& entry : forklift->builds1)
        EXPECT_FALSE(entry.build->gameObject()->GetComponent<::yanshui>()->kaiguanc);
}

TEST(SoakingForklift, ALoadOnTheForksGoesBackToItsGroupOrWaitsOnTheForks) {
    Brine b;
    b.StopMachines();
    MilkLumpRacks& group = b.press()->lumpRacks01;
    group.SetShowRack(0);
    // The tag is copied now because group refers to the earlier scene once Restart has run. The
    // new group is then found by this text.
    const std::string tag = group.lumpRacksTag;
    // A load is saved as a number and the tag of the group it came from, and both are needed to
    // put it back.
    DataMgr::SetInt("st_full_rack_fork_truck_chace", 2);
    DataMgr::SetString("st_processing_target_fork_truck_chace", tag);
    // The second forklift's empty racks find the shelves full.
    DataMgr::SetInt("st_empty_rack_fork_truck_chace0a", 2);
    for (const eng::Ref<HJ>& shelf : b.pools()->lstEmptyRacks) shelf->AddEmptyRack(3);
    b.kit.Restart(SaveFirst::Yes);
    moju* press = b.press();
    EXPECT_EQ(press->GetLumpRacksByTag(tag)->GetFullRack(), 2);
    EXPECT_EQ(DataMgr::GetInt("st_full_rack_fork_truck_chace"), 0);
    EXPECT_EQ(DataMgr::GetString("st_processing_target_fork_truck_chace"), "");
    chace* second = press->chace0a.get();
    // Switched off (no office here), it keeps the load saved; switched on, it shows it and holds it.
    EXPECT_EQ(second->GetCurShowRacks(), 2);
    second->gameObject()->SetActive(true);
    b.kit.RunSeconds(0.2);
    EXPECT_EQ(second->GetCurShowRacks(), 2);
    EXPECT_EQ(second->m_iShowRack, 2);
}

TEST(SoakingForklift, TheSharedTargetKeyOfAnOlderSaveIsTakenOnce) {
    Brine b;
    b.StopMachines();
    MilkLumpRacks& group = b.press()->lumpRacks01;
    group.SetShowRack(0);
    DataMgr::SetInt("st_full_rack_fork_truck_chace", 1);
    // The forklift has a load but no target key of its own, only this shared one. It is blanked
    // once used, so the load's origin cannot be claimed a second time.
    DataMgr::SetString(chace::kLegacyTargetKey, group.lumpRacksTag);
    b.kit.Restart(SaveFirst::Yes);
    EXPECT_EQ(b.press()->lumpRacks01.GetFullRack(), 1);
    EXPECT_EQ(DataMgr::GetString(chace::kLegacyTargetKey), "");
}

TEST(SoakingForklift, PromisesOfTheForkliftsOfAnEarlierSceneCountForNothing) {
    Brine b;
    b.forklift()->SetPrepareCarryEmpty(3);
    // The second forklift sees the promise made by the first, so the total covers both. After the
    // restart it must start from 0, or racks promised by forklifts that are gone would still be
    // counted.
    EXPECT_EQ(b.press()->chace0a->CurAllPrepareCarryEmpty(), 3);
    b.kit.Restart(SaveFirst::Yes);
    EXPECT_EQ(b.forklift()->CurAllPrepareCarryEmpty(), 0);
    EXPECT_EQ(b.press()->chace0a->CurAllPrepareCarryEmpty(), 0);
}

TEST(SoakingForklift, ChangeNavSelectsTheDownMaskForTrue) {
    Brine b;
    chace* forklift = b.forklift();
    forklift->ChangeNav(true);
    // The masks 21 (16 + 4 + 1) and 13 (8 + 4 + 1) differ in one bit each way, so a mix-up of true
    // and false cannot pass.
    EXPECT_EQ(forklift->agent->areaMask(), 21u);
    forklift->ChangeNav(false);
    EXPECT_EQ(forklift->agent->areaMask(), 13u);
}

TEST(BrineRecycler, SevenEmptyRacksUnderWayStopTheConveyorAndAPickUpRestartsIt) {
    Brine b;
    b.StopMachines();
    DataMgr::SetInt(SaveTags::SoakingBeltEmptyRack, 6);
    b.kit.Restart(SaveFirst::Yes);
    lianggan* recycler = b.recycler();
    yanshui2* belt = recycler->conveyorBelt.get();
    EXPECT_EQ(recycler->CurEmptyCount(), 6);
    EXPECT_TRUE(belt->isStart);
    // The rack is put on the belt and handed straight to Separate, without the ride. It leaves the
    // belt's list and becomes the seventh empty rack, 6 + 1, which stops the conveyor.
    belt->shengcheng();
    recycler->Separate(b.books()->soakingArea2.front()->gameObject());
    EXPECT_EQ(recycler->CurEmptyCount(), 7);
    EXPECT_FALSE(belt->isStart);
    EXPECT_TRUE(b.books()->soakingArea2.empty());
    // A pick-up without a rack object still counts as one: 7 goes back to 6, below the limit, and
    // the conveyor starts again.
    recycler->EmptyRackRecycle(nullptr);
    EXPECT_EQ(recycler->CurEmptyCount(), 6);
    EXPECT_TRUE(belt->isStart);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::SoakingBeltEmptyRack), 6);
}

TEST(BrineRecycler, EachRackSendsTwoPiecesAndTheirTagSeparatesNothing) {
    Brine b;
    b.StopMachines();
    lianggan* recycler = b.recycler();
    int separated = 0;
    b.books()->SeparateRackEvent.Add(nullptr, [&separated] { ++separated; });
    b.conveyor()->shengcheng();
    recycler->Separate(b.books()->soakingArea2.front()->gameObject());
    // In these two seconds the pieces move on from the recycler. If it took one of them for a
    // rack, separated and the empty count would both go above 1.
    b.kit.RunSeconds(2.0);
    int pieces = 0;
    for (std::size_t i = 0; i < recycler->transform()->childCount(); ++i)
        if (recycler->transform()->GetChild(i)->gameObject()->CompareTag(lianggan::kPieceTag)) ++pieces;
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(separated, 1);
    EXPECT_EQ(recycler->CurEmptyCount(), 1);
}

TEST(RackPorters, TheEmptyRackPorterWalksFasterWithTheSpeedLevelAndTheBoost) {
    Brine b;
    NPChuojia* porter = eng::FindObjectOfType<NPChuojia>(true);
    b.pools()->niuLV[2] = 2;
    // The porter works its speed out anew as frames pass, so a frame or more has to run after each
    // change. The boost of 2 doubles the 3.04 of speed level 2 to 6.08.
    b.kit.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(porter->speed, 3.04f);
    b.kit.hub()->speed = 2;
    b.kit.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(porter->speed, 6.08f);
}

TEST(RackPorters, APool2GroupLargerThanTheRoomLeavesTheRestInHandUntilAPlaceFrees) {
    Brine b;
    b.StopMachines();
    // Pool 2's object is shown directly, without going through Unlock and its keys.
    b.pools()->yanshuichijiesuo1[0]->SetActive(true);
    NPChuojia1* porter = eng::FindObjectOfType<NPChuojia1>(true);
    diaoji* crane = b.pools()->dj.get();
    std::vector<::yanshui*> holders;
    for (const eng::Ref<eng::GameObject>& go : porter->builds1)
        holders.push_back(go->GetComponent<::yanshui>());
    // Nine places with six taken leave three, all in the last holder. Of the group of four, three
    // racks go there and one stays in the porter's hand.
    holders[0]->AddFullRack(3);
    holders[1]->AddFullRack(3);
    holders[2]->AddFullRack(0);
    eng::FindObjectOfType<liushuixian1>(true)->shengcheng(4);
    b.kit.RunSeconds(20.0);
    EXPECT_EQ(holders[2]->GetShowRack(), 3);
    EXPECT_EQ(porter->m_iCurCarryCount, 1);
    EXPECT_EQ(DataMgr::GetInt(SaveTags::FullRackTag(SaveTags::CarryNpc02Tag)), 1);
    // The group left the belt as a whole, so the fourth rack is counted in hand, under the
    // porter's saved key, and not on the belt as well.
    EXPECT_EQ(b.books()->CurSoaking2ConveyorBeltCount(), 0);
    holders[0]->RemoveFullRack(1);
    b.kit.RunSeconds(10.0);
    EXPECT_EQ(porter->m_iCurCarryCount, 0);
    EXPECT_EQ(holders[0]->GetShowRack(), 3);
    (void)crane;
}

TEST(SoakingBooks, ADifferenceIsCorrectedOnTheShelvesAndAnExcessLeavesTheLastShelvesFirst) {
    Brine b;
    b.StopMachines();
    soakingManager* books = b.books();
    books->CheckAndAdjust();
    const int expected = books->m_iCacheDataAllRacks;
    // The expected number comes from the data and the actual one from the scene. They have to
    // agree before the test starts to disturb them.
    EXPECT_EQ(books->m_iCacheActualAllRacks, expected);
    const std::vector<int> shelves = b.Shelves();

    b.pools()->RemoveEmptyRacks(2);
    books->CheckAndAdjust();
    // The actual number is the one counted before the correction, hence two short, while the
    // shelves already show the corrected state.
    EXPECT_EQ(books->m_iCacheActualAllRacks, expected - 2);
    EXPECT_EQ(b.Shelves(), shelves);
    EXPECT_EQ(books->m_iAdjustRackCount, 1);

    // The excess goes on the last shelf because the correction removes from there first. That way
    // the shelves end up exactly as in the snapshot.
    b.pools()->lstEmptyRacks.back()->AddEmptyRack(3);
    books->CheckAndAdjust();
    EXPECT_EQ(books->m_iCacheActualAllRacks, expected + 3);
    EXPECT_EQ(b.Shelves(), shelves);
    // This counts the scene again without relying on the number from before the correction.
    books->CheckSceneCheeseRack();
    EXPECT_EQ(books->m_iCacheActualAllRacks, expected);
}

TEST(SoakingBooks, OfflineSecondsBeforeTheRestorationAreAppliedOnceAfterIt) {
    Brine b;
    soakingManager* books = b.books();
    books->isInit = false;
    books->Online(30.0f);
    books->Online(45.5f);
    // The later call replaces the earlier one, it does not add to it: the result is 45 and not 75,
    // with the half second cut off.
    EXPECT_EQ(books->cacheOnlineSecond, 45);
}

TEST(OfficeForklifts, SpeedNumberAndCarrySizeComeFromTheOfficeUnits) {
    struct Case {
        int officeLevel;
        int numberLevel;
    };
    // No screen raises the office's level, so the table lets the second forklift in at office level 1.
    for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{3, 2}}) {
        HeadFactoryKit kit(Options({{hfkit::UnitLevelKey(812, 811201), c.numberLevel},
                                    {hfkit::BuildingLevelKey(8, 81), c.officeLevel}}));
        // The Brine fixture's scene has no office, so this test builds one of its own and names no
        // stations.
        kit.Build();
        const moju* press = kit.hub()->muju.get();
        const chace* first = press->chace.get();
        const chace* second = press->chace0a.get();
        // Reads a unit's value at its current level from the office table, so the expected numbers
        // follow the table when it is changed.
        const auto value = [](int dataId) {
            return BUpgradeCtrl::GetUnitLvMsg(BAreaType::Office, dataId,
                                              BUpgradeCtrl::GetUnitLevel(BAreaType::Office, dataId))
                ->value;
        };
        const SceneVehicleConfig& vehicles = DataMgr::gd()->sceneVehicleConfig;
        const float z = kit.main()->zoomCount;
        // Moving and turning use the same unit's value and zoomCount, each with its own factor
        // from the vehicle table.
        EXPECT_FLOAT_EQ(first->speed, value(811101) * z * vehicles.forkTruckMoveSpeed);
        EXPECT_FLOAT_EQ(second->angleSpeed, value(811101) * z * vehicles.forkTruckRotateSpeed);
        EXPECT_EQ(first->m_iMaxRack, eng::Mathf::RoundToInt(value(811301)));
        // The first forklift is always there; the second from number level 2 on.
        EXPECT_TRUE(first->gameObject()->activeSelf());
        // The level is read back to make sure that an office at level 1 does not hold the number
        // unit below level 2.
        const int number = BUpgradeCtrl::GetUnitLevel(BAreaType::Office, 811201);
        EXPECT_EQ(number, c.numberLevel) << "office level " << c.officeLevel;
        EXPECT_EQ(second->gameObject()->activeSelf(), number > 1) << "office level " << c.officeLevel;
    }
}

}  // namespace
