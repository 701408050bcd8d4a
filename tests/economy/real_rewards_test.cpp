// The game's own mission and chest tables, loaded the way a world scene loads them: every mission names a
// condition its world reports and a reward that exists (the table generator keeps the list of both), and
// every chest kind the game opens draws its contents from rows that exist.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/save/data_mgr.h"
#include "framework/save/world_fixture.h"

namespace {

// Finds the list relative to the resources folder, whose path the build passes in as a macro. A
// missing or damaged file makes the parse throw, so the test fails instead of passing without
// checks.
nlohmann::json MissionConditions() {
    std::ifstream file(std::filesystem::path(DAIRY_SOURCE_RESOURCES).parent_path() / "tools" / "config_gen" /
                       "mission_conditions.json");
    return nlohmann::json::parse(file);
}

// Compares whole names with case, so the list has to spell each one exactly as the enum does.
bool Listed(const nlohmann::json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The parameter is the id of the world to load.
class RealMissions : public ::testing::TestWithParam<int> {};

TEST_P(RealMissions, EveryMissionNamesAReportedConditionAndAReward) {
    const int worldId = GetParam();
    // Has to exist before the managers are used, because loading this scene fills them.
    test_world::WorldScene world(worldId);
    ASSERT_NE(DataMgr::gd(), nullptr);
    MissionMgr& missions = *MissionMgr::Instance();
    const nlohmann::json listed = MissionConditions();
    // The list is const, and reading a key that is not there is undefined for a const json. A
    // world added to the values below therefore needs its own entry in the list first.
    const nlohmann::json& reported = listed[std::to_string(worldId)];
    const nlohmann::json& rewards = listed["rewards"];

    ASSERT_FALSE(missions.batchMissionList.empty());
    ASSERT_NE(missions.municipalMission, nullptr);
    ASSERT_NE(missions.handBookMission, nullptr);
    // Guards against a table that loaded only in part: there must be more missions than batches.
    EXPECT_GT(missions.keyMissionDic.size(), missions.batchMissionList.size());
    for (const auto& [id, mission] : missions.keyMissionDic) {
        EXPECT_TRUE(Listed(reported, eng::EnumName(mission->m_conditionType)))
            << "mission " << id << ": " << mission->conditionTypeStr;
        EXPECT_TRUE(Listed(rewards, eng::EnumName(mission->m_rewardType))) << "mission " << id;
        EXPECT_GT(mission->rewardValue, 0.0f) << "mission " << id;
        EXPECT_GT(mission->conditionValue, 0.0f) << "mission " << id;
    }
    for (const BatchMission* batch : missions.batchMissionList) {
        EXPECT_TRUE(Listed(rewards, eng::EnumName(batch->m_rewardType))) << "batch " << batch->id;
        // A batch refers to its missions by id only, so an id without a mission would otherwise go
        // unnoticed here.
        for (int id : batch->missionIds)
            EXPECT_TRUE(missions.keyMissionDic.count(id)) << "batch " << batch->id;
    }
    // Loading may also report problems that the loops above do not look for, so the log must hold
    // no errors.
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, RealMissions, ::testing::Values(1, 101));

class RealChests : public ::testing::TestWithParam<int> {};

// The contents are drawn at random, so each of the three kinds is opened with five seeds, 15
// chests in each world.
TEST_P(RealChests, TheChestsTheGameOpensGiveCardsOfManagersThatExist) {
    test_world::WorldScene world(GetParam());
    ASSERT_NE(DataMgr::gd(), nullptr);
    DirectorMgr& directors = *DirectorMgr::Instance();
    for (ChestType type : {ChestType::Free, ChestType::Rare, ChestType::Epic}) {
        for (int seed = 0; seed < 5; ++seed) {
            // Must come before the Chest is built, since the constructor draws the contents; the
            // fixed seed makes a failure repeatable.
            eng::Random::InitState(seed);
            Chest chest(type);
            ASSERT_NE(chest.chestViewModle, nullptr) << eng::EnumName(type);
            EXPECT_FALSE(chest.chestViewModle->itemVeiwModles.empty()) << eng::EnumName(type);
            int rare = 0;
            for (const ChestItemVeiwModle& item : chest.chestViewModle->itemVeiwModles) {
                // Only cards carry the id of a manager, so the other items are skipped.
                if (item.itemType != ChestItemType::RareCard && item.itemType != ChestItemType::EpicCard)
                    continue;
                EXPECT_TRUE(directors.IsContainsDirector(item.itemId)) << eng::EnumName(type);
                EXPECT_EQ(directors.GetDirectorQuality(item.itemId),
                          item.itemType == ChestItemType::RareCard ? DQuality::Rare : DQuality::Epic);
                // Adds up the cards, not the items: one item can stand for several cards. The sum
                // must match the total the chest reports for itself.
                if (item.itemType == ChestItemType::RareCard) rare += static_cast<int>(item.count);
            }
            EXPECT_EQ(chest.chestViewModle->rareCardCount, rare);
        }
    }
    EXPECT_EQ(world.log().CountAtLeast(eng::LogLevel::Error), 0);
}

// Each world has its own tables, so chests that are right in one prove nothing about the other.
INSTANTIATE_TEST_SUITE_P(BothWorlds, RealChests, ::testing::Values(1, 101));

}  // namespace
