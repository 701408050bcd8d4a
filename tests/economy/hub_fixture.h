#pragma once
// The Head Factory data hub in a small world 1: the economy tables with the start quantities of the tanks
// (farm tank 1: 300, factory tank: 700), a cheese portion of 100 milk, and one money mission. The hub, its
// star counter and its two farms are placed after the controller and handed to it; nothing has run until
// Start.

#include <functional>
#include <string>
#include <utility>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shengxing.h"
#include "economy/shuju.h"
#include "engine/platform/player_prefs.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"

namespace hub_test {

inline constexpr const char* kHubScene = R"({
  "startConfig": {"money": 100, "firstDairyFarmMilk01": 300, "firstStorageMilk": 700},
  "originBuildData": {"cheeseMilk": 100}
})";

// A sum of money earned that no test reaches.
inline constexpr const char* kMoneyMission = R"({
  "worldMissions": [{"id": 1, "batchMissionIds": [101]}],
  "batchMissionGroup": {"desc": "Group", "tips": "Tip", "batchMissions": [
    {"id": 101, "missionIds": [1001], "rewardTypeStr": "Coin", "rewardValue": 5}]},
  "missions": [
    {"id": 1001, "conditionTypeStr": "EarnMoney", "conditionValue": 1000000, "rewardTypeStr": "Coin",
     "rewardValue": 1}]
})";

struct HubOptions {
    // The economy tables' dairy area with its farm (building 11) and barn (12).
    bool withArea = false;
    // Preference int "baocun": the first tutorial is over.
    bool tutorialFinished = true;
    // A wallet saved by an earlier session (its first visit is over, so no start money is added); none
    // when negative.
    float savedMoney = -1.0f;
    std::string sceneData = kHubScene;
    // Runs after the tables are written, before the scene: preferences of an earlier session.
    std::function<void()> before;

    static HubOptions WithArea() {
        HubOptions options;
        options.withArea = true;
        return options;
    }
    static HubOptions Returning(float money, std::function<void()> before = {}) {
        HubOptions options;
        options.savedMoney = money;
        options.before = std::move(before);
        return options;
    }
};

class HubWorld {
public:
    explicit HubWorld(HubOptions options = {})
        : world(1, options.withArea, [&](economy_test::Tables& tables) {
              tables.Write("GameData/game_scene_data_1", options.sceneData);
              tables.Write(MissionMgr::MissionPath, kMoneyMission);
              if (options.tutorialFinished) eng::PlayerPrefs::SetInt("baocun", 1);
              if (options.savedMoney >= 0.0f) {
                  eng::PlayerPrefs::SetFloat("st_money_1", options.savedMoney);
                  eng::PlayerPrefs::SetString("data_int1",
                                              R"({"keys":["st_first_load_scene_1"],"values":[1]})");
              }
              if (options.before) options.before();
          }) {
        world.harness.Build([&] {
            hub = world.harness.Add<shuju>("shuju");
            stars = hub->gameObject()->AddComponent<shengxing>();
            hub->shengxing = stars;
            farm = world.harness.Add<niu>("niu");
            farm2 = world.harness.Add<niu2>("niu2");
            hub->niu = farm;
            hub->niu2 = farm2;
            farm->MaxEmoji = world.harness.CreateObject("Full1");
            farm2->MaxEmoji = world.harness.CreateObject("Full2");
        });
        world.main->data = hub;
    }

    void Start() { world.Start(); }
    MainMgr& main() { return *world.main; }
    eng::testing::Harness& harness() { return world.harness; }
    float EarnedForMissions() {
        Mission* mission = MissionMgr::Instance()->GetMission(1001);
        return mission ? mission->progressValue : -1.0f;
    }

    economy_test::World world;
    shuju* hub = nullptr;
    shengxing* stars = nullptr;
    niu* farm = nullptr;
    niu2* farm2 = nullptr;
};

}  // namespace hub_test
