/*
 * Checks how missions gather progress, change state, pay rewards and survive a reload. Reports go
 * in through UpdateMissionProgress, states run from locked through running and finished to
 * rewarded, and the manager writes them to a document in the preferences, under a key for each
 * world. A test that prepares a save or a target scale does so before its first call to
 * missions(), because the values must be in place when the missions load. InitMissions then serves
 * as the reload, reading the document back.
 */
#include "economy/mission_mgr.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "economy/mission_guide_tag.h"
#include "economy/rewards_fixture.h"
#include "engine/platform/json.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"

namespace {

using eng::PlayerPrefs;
using rewards_test::RewardsWorld;

// The id must belong to a loaded mission, since the result is dereferenced without a check.
MissionState StateOf(MissionMgr& missions, int id) {
    return missions.GetMission(id)->m_missionState;
}

// An ordered document keeps the keys as they were written, which the test of the file layout
// relies on; a plain nlohmann::json would sort them. Unreadable text throws and so fails the test.
nlohmann::ordered_json SavedDocument(int world) {
    return nlohmann::ordered_json::parse(PlayerPrefs::GetString(MissionMgr::SaveKey(world)));
}

// One running mission per condition kind (ids 5000 + kind, target 1000) in the first batch of world 1.
std::string EveryKindTable() {
    nlohmann::json missions = nlohmann::json::array();
    nlohmann::json ids = nlohmann::json::array();
    for (int kind = 1; kind <= 71; ++kind) {
        // The condition goes into the table by its enum name, so this also needs each name to be
        // read back as the same kind.
        missions.push_back({{"id", 5000 + kind},
                            {"conditionTypeStr", eng::EnumName(static_cast<MCType>(kind))},
                            {"conditionValue", 1000},
                            {"rewardTypeStr", "Coin"},
                            {"rewardValue", 1}});
        ids.push_back(5000 + kind);
    }
    // The extra pair of braces around an object makes an array with that one object in it. Without
    // it the library would build the object itself, and the table would have the wrong shape.
    nlohmann::json table = {{"worldMissions", {{{"id", 1}, {"batchMissionIds", {1}}}}},
                            {"batchMissionGroup", {{"batchMissions", {{{"id", 1}, {"missionIds", ids}}}}}},
                            {"missions", missions}};
    return table.dump();
}

// The reports of 30 and then 20 tell three behaviours apart: a sum gives 50, a maximum 30, and
// simply keeping the last report would give 20. The target of 1000 is high enough that neither
// result is clamped.
TEST(MissionProgress, SumKindsAddAndEveryOtherKindKeepsTheLargestReport) {
    const std::string table = EveryKindTable();
    RewardsWorld world(1, table.c_str());
    MissionMgr& missions = world.missions();
    // Written out here and not taken from IsSumType, so a kind that changes groups by mistake
    // fails the test. A new sum kind must be added to this list.
    const std::set<int> sumKinds = {27, 63, 64, 65, 66, 67, 68, 69, 71};
    for (int kind = 1; kind <= 71; ++kind) {
        const MCType type = static_cast<MCType>(kind);
        missions.UpdateMissionProgress(type, 30.0f);
        missions.UpdateMissionProgress(type, 20.0f);
        const bool sum = sumKinds.count(kind) > 0;
        EXPECT_EQ(MissionMgr::IsSumType(type), sum) << eng::EnumName(type);
        EXPECT_FLOAT_EQ(missions.GetMission(5000 + kind)->progressValue, sum ? 50.0f : 30.0f)
            << eng::EnumName(type);
    }
}

// The framework builds a new fixture for each test, so each one gets its own world.
class MissionMgrTest : public ::testing::Test {
protected:
    MissionMgr& missions() { return world.missions(); }
    RewardsWorld world;
};

// Mission 1001 asks for 50. The first report leaves 0.01 missing, more than the tolerance, and the
// second leaves only 0.0005.
TEST_F(MissionMgrTest, ProgressIsClampedAndFinishesWithinATolerance) {
    MissionMgr& m = missions();
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasAccepedButNoFinish);  // the current batch opens at once
    m.UpdateMissionProgress(MCType::EarnMoney, 49.99f);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasAccepedButNoFinish);
    m.UpdateMissionProgress(MCType::EarnMoney, 0.0095f);  // 49.9995: within 0.001
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasFinishedButNoGetRewards);
    EXPECT_TRUE(m.IsHasReward());

    // The target is 3, so a report of 9 is stored as 3.
    m.UpdateMissionProgress(MCType::UpgradeDairy, 9.0f);  // overshoot
    EXPECT_FLOAT_EQ(m.GetMission(1002)->progressValue, 3.0f);
    EXPECT_EQ(StateOf(m, 1002), MissionState::HasFinishedButNoGetRewards);
    // A value that is not a number must leave the stored progress alone; once stored, it would
    // make each later comparison with the target false.
    m.UpdateMissionProgress(MCType::UpgradeDairy, std::nanf(""));
    EXPECT_FLOAT_EQ(m.GetMission(1002)->progressValue, 3.0f);
}

// A sum kind counts only what happens after its mission is accepted, so what was done while it was
// locked is lost. That is why the same report is sent twice, before and after opening.
TEST_F(MissionMgrTest, LockedMissionsTrackMaximumKindsOnly) {
    MissionMgr& m = missions();
    // 3002's town hall is not open yet: a sum kind counts nothing.
    m.UpdateMissionProgress(MCType::CompletedCheese, 3.0f);
    EXPECT_EQ(StateOf(m, 3002), MissionState::NotUnLock);
    EXPECT_FLOAT_EQ(m.GetMission(3002)->progressValue, 0.0f);
    // Opening the town hall accepts its missions; from then on they count.
    m.GetMunicipalMission();
    m.UpdateMissionProgress(MCType::CompletedCheese, 3.0f);
    EXPECT_EQ(StateOf(m, 3002), MissionState::HasFinishedButNoGetRewards);
    EXPECT_FLOAT_EQ(m.GetMission(3001)->progressValue, 3.0f);

    // The handbook page: the same.
    m.UpdateMissionProgress(MCType::CompletedCollection_Customer, 1.0f);
    EXPECT_EQ(StateOf(m, 4001), MissionState::NotUnLock);
    // Asking for a page that exists also opens its missions, so the order of this line and the
    // report below matters. A page that does not exist gives null.
    ASSERT_NE(m.GetHandBookMission(0), nullptr);
    EXPECT_EQ(m.GetHandBookMission(3), nullptr);
    m.UpdateMissionProgress(MCType::CompletedCollection_Customer, 1.0f);
    EXPECT_EQ(StateOf(m, 4001), MissionState::HasFinishedButNoGetRewards);
}

// The second argument multiplies the reward: 1001 pays 2 diamonds, so a claim with 3 pays 6. A
// claim that is refused returns false and leaves the wallet as it was.
TEST_F(MissionMgrTest, RewardsPayOnlyTheNamedFinishedMissionOnce) {
    MissionMgr& m = missions();
    MainMgr& main = world.main();
    // Running: nothing.
    EXPECT_FALSE(m.GetMissionRewards(1001, 1));
    EXPECT_FLOAT_EQ(main.Diamond(), 0.0f);

    m.UpdateMissionProgress(MCType::EarnMoney, 50.0f);
    EXPECT_TRUE(m.GetMissionRewards(1001, 3));
    EXPECT_FLOAT_EQ(main.Diamond(), 6.0f);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasGotRewards);
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());  // the reward and the document together
    EXPECT_FALSE(m.GetMissionRewards(1001, 3));
    EXPECT_FLOAT_EQ(main.Diamond(), 6.0f);

    // The batch: not while a mission is unrewarded, not under another id. The empty slot counts as rewarded.
    EXPECT_FALSE(m.GetBatchMissionRewards(101, 1));
    m.UpdateMissionProgress(MCType::UpgradeDairy, 3.0f);
    ASSERT_TRUE(m.GetMissionRewards(1002, 1));
    // Read after the claim of 1002, so that the difference below is the batch reward alone, 5 x 2
    // = 10.
    const float coins = main.Coin();
    EXPECT_FALSE(m.GetBatchMissionRewards(102, 1));
    EXPECT_TRUE(m.GetBatchMissionRewards(101, 2));
    EXPECT_FLOAT_EQ(main.Coin(), coins + 10.0f);
    // The first claim already moved on to batch 102, so 101 cannot pay again.
    EXPECT_FALSE(m.GetBatchMissionRewards(101, 2));

    // The next batch is current and its missions run.
    EXPECT_EQ(m.GetCurBatchMissionID(), 102);
    EXPECT_EQ(m.GetCurBatchMissionGroup(), 2);
    EXPECT_EQ(StateOf(m, 1003), MissionState::HasAccepedButNoFinish);
}

// The event is sent for mission 1003 whether or not the claim succeeds; the listener only counts
// how often it is told.
TEST_F(MissionMgrTest, ClaimingTheEventMissionOpensTheEventAtOnce) {
    MissionMgr& m = missions();
    struct Listener : IEventListener {
        int heard = 0;
        bool HandleEvent(uint32_t, const EventParams&) override { return ++heard > 0; }
    } listener;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::UpdateLimitedActivityTime, &listener);
    m.GetMissionRewards(1003, 1);  // not finished, still the event's mission
    EXPECT_EQ(listener.heard, 1);
    // The listener lives on this test's stack and the manager holds its address, so it has to be
    // detached before the test returns.
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::UpdateLimitedActivityTime, &listener);
}

TEST_F(MissionMgrTest, FirstRunWritesEveryMissionAndAReloadRestoresTheState) {
    MissionMgr& m = missions();
    // Read before any report, because a report writes the document again with new states.
    nlohmann::ordered_json first = SavedDocument(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.begin().key(), "batchMissionSaves");
    EXPECT_TRUE(first["batchMissionSaves"].empty());
    // The task lists of every world in table order, then this world's town hall and handbook.
    std::vector<int> ids;
    for (const auto& entry : first["missionSaves"]) {
        std::vector<std::string> keys;
        for (auto it = entry.begin(); it != entry.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"missionID", "progressValue", "missionStateStr"}));
        // The first document still has 1001 as locked, although the running manager has already
        // accepted it.
        EXPECT_EQ(entry["missionStateStr"], "NotUnLock");
        ids.push_back(entry["missionID"]);
    }
    // 2001 belongs to the event world and is listed all the same. The order is part of the check,
    // so the ids are collected in a vector and not in a set.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003, 2001, 3001, 3002, 4001, 4002}));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());

    m.UpdateMissionProgress(MCType::EarnMoney, 12.5f);
    m.UpdateMissionProgress(MCType::UpgradeDairy, 3.0f);
    m.GetMissionRewards(1002, 1);
    // The fast writer says what the record binding would.
    std::optional<MissionSaveData> read =
        eng::Json::Read<MissionSaveData>(PlayerPrefs::GetString(MissionMgr::SaveKey(1)), "saved");
    ASSERT_TRUE(read.has_value());
    // Both texts are parsed into plain json before comparing, so key order and spacing do not
    // count, only names and values.
    EXPECT_EQ(nlohmann::json::parse(eng::Json::Write(*read)),
              nlohmann::json::parse(PlayerPrefs::GetString(MissionMgr::SaveKey(1))));

    // Loads from the document written by the calls above: 12.5 of 50 keeps 1001 running, and the
    // reward already taken for 1002 cannot be claimed again.
    m.InitMissions(1);
    EXPECT_FLOAT_EQ(m.GetMission(1001)->progressValue, 12.5f);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasAccepedButNoFinish);
    EXPECT_EQ(StateOf(m, 1002), MissionState::HasGotRewards);
    EXPECT_EQ(StateOf(m, 3001), MissionState::NotUnLock);  // the town hall is still closed
    // Batch missions get their records on the first reload; the next report writes them.
    m.UpdateMissionProgress(MCType::EarnMoney, 1.0f);
    EXPECT_EQ(SavedDocument(1)["batchMissionSaves"].size(), 2u);
}

// The stored state alone is not believed. The document says finished, but 10 of 50 is below the
// target, so loading puts the mission back to running.
TEST_F(MissionMgrTest, AFinishedMissionBelowItsTargetRunsAgainAfterAReload) {
    MissionMgr& m = missions();
    m.UpdateMissionProgress(MCType::EarnMoney, 50.0f);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasFinishedButNoGetRewards);
    nlohmann::ordered_json saved = SavedDocument(1);
    // The entries are taken by reference; with copies the changed progress would never reach the
    // document saved below.
    for (auto& entry : saved["missionSaves"])
        if (entry["missionID"] == 1001) entry["progressValue"] = 10.0;
    PlayerPrefs::SetString(MissionMgr::SaveKey(1), saved.dump());
    m.InitMissions(1);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasAccepedButNoFinish);
}

TEST_F(MissionMgrTest, AnUnreadableSaveIsKeptAsideAndTheWorldStartsAfresh) {
    // Must come before missions(), which loads the save; afterwards the broken text would simply
    // be overwritten.
    PlayerPrefs::SetString(MissionMgr::SaveKey(1), "{not json");
    MissionMgr& m = missions();
    EXPECT_EQ(PlayerPrefs::GetString(MissionMgr::SaveKey(1) + DataMgr::kBackupSuffix), "{not json");
    // Eight entries is the full list of a first run, so nothing of the broken text was used.
    EXPECT_EQ(SavedDocument(1)["missionSaves"].size(), 8u);
    EXPECT_EQ(StateOf(m, 1001), MissionState::HasAccepedButNoFinish);
}

// The plain targets are 5 and 3. Times 1.5 they become 7.5 and 4.5, and both halves go to the even
// neighbour: 8 and 4.
TEST_F(MissionMgrTest, TownHallTargetsScaleByTheSwitchHalfToEven) {
    // Set before missions() because the scale is applied while the missions load.
    MissionMgr::Instance()->municipalMissionBase = 1.5f;
    MissionMgr& m = missions();
    EXPECT_FLOAT_EQ(m.GetMission(3001)->conditionValue, 8.0f);  // 7.5
    EXPECT_FLOAT_EQ(m.GetMission(3002)->conditionValue, 4.0f);  // 4.5
}

// Only the mission definitions are borrowed from world 1. Progress goes under key 7, and world 1's
// own save must not be created or changed.
TEST(MissionWorlds, AWorldMissingFromTheTableUsesWorldOnesMissionsUnderItsOwnKey) {
    RewardsWorld world(7);
    MissionMgr& m = world.missions();
    EXPECT_TRUE(world.log().Contains("任务表 ID 7 不存在"));
    EXPECT_EQ(m.GetCurBatchMissionID(), 101);
    EXPECT_TRUE(PlayerPrefs::HasKey(MissionMgr::SaveKey(7)));
    EXPECT_FALSE(PlayerPrefs::HasKey(MissionMgr::SaveKey(1)));
}

// Unlike world 1, the event world does not accept its current batch on loading, so UnlockMission
// has to come before the first report.
TEST(MissionWorlds, TheEventWorldOpensItsMissionsOneByOneAndAClearedSaveStartsAfresh) {
    RewardsWorld world(101);
    MissionMgr& m = world.missions();
    EXPECT_EQ(m.GetCurBatchMissionID(), 201);
    EXPECT_EQ(StateOf(m, 2001), MissionState::NotUnLock);  // the event's task list unlocks it
    m.UnlockMission(2001);
    EXPECT_EQ(StateOf(m, 2001), MissionState::HasAccepedButNoFinish);
    m.UpdateMissionProgress(MCType::CompleteOrder, 1.0f);
    EXPECT_EQ(StateOf(m, 2001), MissionState::HasFinishedButNoGetRewards);

    MissionMgr::ClearMission(101);
    // Clearing concerns the stored document; the loading that follows builds the missions again
    // and writes a fresh one.
    m.InitMissions(101);
    EXPECT_EQ(StateOf(m, 2001), MissionState::NotUnLock);
    const nlohmann::ordered_json fresh = SavedDocument(101);
    for (const auto& entry : fresh["missionSaves"]) EXPECT_EQ(entry["missionStateStr"], "NotUnLock");
}

// Hiding the parent switches the arrow itself off, so showing the parent again does not bring it
// back and the shown count stays at 1.
TEST(MissionGuideTagTest, AnArrowHiddenWithItsParentStaysHiddenAndTellsBothWays) {
    RewardsWorld world;
    auto& harness = world.world.harness;
    int shown = 0;
    int hidden = 0;
    eng::GameObject* parent = nullptr;
    MissionGuideTag* tag = nullptr;
    harness.Build([&] {
        parent = harness.CreateObject("Area");
        tag = harness.Add<MissionGuideTag>("Arrow", parent->transform());
        // Switched off before the callbacks are set, so both counts start from 0.
        tag->SetActive(false);
        tag->OnEnableCallBack = [&] { ++shown; };
        tag->OnDisableCallBack = [&] { ++hidden; };
    });
    tag->SetActive(true);
    EXPECT_EQ(shown, 1);
    parent->SetActive(false);
    EXPECT_EQ(hidden, 1);
    parent->SetActive(true);
    EXPECT_FALSE(tag->gameObject()->activeSelf());
    EXPECT_EQ(shown, 1);
}

}  // namespace
