// The New Factory's generator room and vault: the tip jar's pay, the batteries shown, the electricity an
// upgrade adds, the room models by building level, and the guards against thin scenes and tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "new_factory/office/generator_area.h"
#include "new_factory/office/generator_room.h"
#include "new_factory/office/vault.h"
#include "new_factory/office/vault_tip.h"

namespace {

// The alternator's value 300 at level 0 and 450 at level 1, the batteries' 200: a cap of 500, then 650.
constexpr const char* kGeneratorArea = R"({
  "areaId": 7, "name": "Generator",
  "buildingModles": [{"id": 71, "name": "Generator Room", "upgradeTableId": 71}],
  "unitDatas": [
    {"id": 710101, "unitID": 701, "upgradeTableId": 1},
    {"id": 710201, "unitID": 702, "upgradeTableId": 2}
  ],
  "unitModles": [{"unitID": 701, "name": "Alternator"}, {"unitID": 702, "name": "Batteries"}],
  "buildingUpgradeTables": [{"tableId": 71, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [710101, 710201], "minLevel": [0, 0], "maxLevel": [2, 20]},
    {"level": 2, "unitDataIDList": [710101], "minLevel": [0], "maxLevel": [2]}]}],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [{"level": 0, "value": 300}, {"level": 1, "value": 450}]},
    {"tableId": 2, "upgradeDatas": [{"level": 0, "value": 200}, {"level": 1, "value": 200}, {"level": 2, "value": 200}, {"level": 3, "value": 200}, {"level": 4, "value": 200}, {"level": 5, "value": 200}, {"level": 6, "value": 200}, {"level": 7, "value": 200}, {"level": 8, "value": 200}, {"level": 9, "value": 200}, {"level": 10, "value": 200}, {"level": 11, "value": 200}, {"level": 12, "value": 200}]}
  ]
})";

// A single unit of value 100 at level 0 and 400 at level 1, which the tests meet again as the
// jar's maximum tip. There is only one building level, so the model tests pass higher levels
// directly.
constexpr const char* kVaultArea = R"({
  "areaId": 6, "name": "Vault",
  "buildingModles": [{"id": 61, "name": "Vault", "upgradeTableId": 61}],
  "unitDatas": [{"id": 610101, "unitID": 601, "upgradeTableId": 1}],
  "unitModles": [{"unitID": 601, "name": "Tips"}],
  "buildingUpgradeTables": [{"tableId": 61, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [610101], "minLevel": [0], "maxLevel": [3]}]}],
  "unitUpgradeTables": [{"tableId": 1, "upgradeDatas": [{"level": 0, "value": 100}, {"level": 1, "value": 400}]}]
})";

// A New Factory scene with the generator room (`rooms` models of `batteries` batteries) and the vault
// (`vaults` models and the jar), at the building and unit levels stored before it starts.
struct Site {
    // The order matters: the tables are written while the world is being made, the levels are
    // stored next, then the objects are built and wired, and the world starts last. What the rooms
    // show after loading thus comes from the stored levels, without any upgrade call.
    explicit Site(int rooms = 3, int batteries = 10, int vaults = 3, int buildingLevel = 1,
                  int batteryLevel = 0)
        : world(101, false, [](economy_test::Tables& tables) {
              tables.Write("GameData/BuildingData/7_generator_data_101", kGeneratorArea);
              tables.Write("GameData/BuildingData/6_vault_data_101", kVaultArea);
          }) {
        // Unit levels are stored under the unit and its data id together, here batteries 702 with
        // row 710201.
        DataMgr::SetInt(SaveTags::GetBUnitLevelTag(702, 710201), batteryLevel);
        DataMgr::SetInt(SaveTags::GetBLevelTag(7, 71), buildingLevel);
        eng::testing::Harness& h = world.harness;
        generatorArea = h.Add<GeneratorArea>("GeneratorArea");
        room = h.Add<GeneratorRoom>("GeneratorRoom", generatorArea->transform());
        for (int r = 0; r < rooms; ++r) {
            auto* model = h.Add<GeneratorRoomLvMsg>("Room" + std::to_string(r), room->transform());
            // Each room model gets its own battery row, so a test can tell which model's batteries
            // were switched on.
            model->batterys = h.CreateObject("Batterys", model->transform())->transform();
            model->generator = h.CreateObject("Alternator", model->transform())->transform();
            // Batteries start hidden, so BatteriesShown counts only those the room has turned on.
            for (int b = 0; b < batteries; ++b)
                h.CreateObject("Battery", model->batterys.get())->SetActive(false);
            room->lstLvMsg.emplace_back(model);
        }
        generatorArea->lstBuildings = {room};
        vaultArea = h.Add<Curdworks::VaultArea>("VaultArea");
        vault = h.Add<Vault>("Vault", vaultArea->transform());
        for (int v = 0; v < vaults; ++v)
            vault->lstRoomModels.emplace_back(h.CreateObject("Vault", vault->transform()));
        jar = h.Add<VaultTip>("VaultTip", vault->transform());
        jar->model = h.CreateObject("Jar", jar->transform());
        jar->model->SetActive(false);
        // The vault needs this link to pass its unit's value on to the jar as the maximum tip.
        vault->vaultTip = jar;
        vaultArea->lstBuildings = {vault};
        // Last, because the components read their lists and the stored levels when they start.
        world.Start();
    }

    // The index is the zero-based place in lstLvMsg. Each active flag adds 0 or 1, so hidden
    // batteries in the row do not count.
    int BatteriesShown(int roomIndex) const {
        const eng::Transform* row = room->lstLvMsg[static_cast<std::size_t>(roomIndex)]->batterys.get();
        int shown = 0;
        for (std::size_t i = 0; i < row->childCount(); ++i)
            shown += row->GetChild(i)->gameObject()->activeSelf();
        return shown;
    }
    // Gives the zero-based index of the active model, -1 if none is active, and the highest one if
    // several are.
    int RoomShown() const {
        int shown = -1;
        for (std::size_t i = 0; i < room->lstLvMsg.size(); ++i)
            if (room->lstLvMsg[i]->gameObject()->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    // Same rule as RoomShown, but the vault's list holds plain objects, so the flag is read
    // directly.
    int VaultShown() const {
        int shown = -1;
        for (std::size_t i = 0; i < vault->lstRoomModels.size(); ++i)
            if (vault->lstRoomModels[i]->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    float Wallet(ResourcesType type) const { return world.main->GetCurResources(type); }

    economy_test::World world;
    GeneratorArea* generatorArea = nullptr;
    GeneratorRoom* room = nullptr;
    Curdworks::VaultArea* vaultArea = nullptr;
    Vault* vault = nullptr;
    VaultTip* jar = nullptr;
};

// The share is time over 180 s: 30 s pays 100 x 30 / 180 = 16.67 and 90 s pays 50. After 200 s the
// jar has stopped filling, so it pays 100 and not 111.
TEST(VaultTipJar, ShowsFromSixtySecondsAndATapPaysItsFilledShareOfTheMaximumTip) {
    struct Case {
        const char* what;
        double seconds;
        float paid;
        bool shown;
    };
    // The unit's value (100 at level 0) is the maximum tip; the jar stops within a frame past its 180 s.
    const Case cases[] = {{"before it shows", 30.0, 100.0f / 6.0f, false},
                          {"half full", 90.0, 50.0f, true},
                          {"full", 200.0, 100.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a jar whose timer starts at zero, hence a new site.
        Site site;
        // The expected payments are worked out from a maximum of 100, so nothing after this line
        // would mean much with another value.
        ASSERT_FLOAT_EQ(site.jar->m_fMaxTip, 100.0f);
        site.world.harness.StepSeconds(c.seconds);
        EXPECT_EQ(site.jar->CanClickStatus(), c.shown);
        // The static check must agree with the jar's own status, both before and after it shows.
        EXPECT_EQ(VaultTip::IsCanClick(), c.shown);
        const float before = site.Wallet(ResourcesType::Money);
        // The payment does not depend on the jar being shown: the 30 s case taps a hidden jar and
        // still gets its 16.67.
        site.jar->ClickGetTip();
        const float paid = site.Wallet(ResourcesType::Money) - before;
        // One frame at 60 a second is worth 100 / 180 / 60, about 0.009, so 0.05 leaves room for a
        // few frames of difference and no more.
        EXPECT_NEAR(paid, c.paid, 0.05f);
        // A full jar pays at most one frame's worth above the maximum.
        EXPECT_LE(paid, 100.0f * (1.0f + 1.0f / 60.0f / 180.0f) + 1e-3f);
        EXPECT_FLOAT_EQ(site.jar->m_fTimer, 0.0f);
        // The tap resets the timer; the frame that follows must not leave the jar clickable.
        site.world.harness.Step();
        EXPECT_FALSE(site.jar->CanClickStatus());
    }
}

TEST(VaultTipJar, TheIncomeUnitSetsTheMaximumTipOnLoadAndOnUpgrade) {
    Site site;
    // The new level is stored before UpgradeUnit is told about it, so the stored level and the
    // argument agree when the maximum is worked out.
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(601, 610101), 1);
    site.vault->UpgradeUnit(610101, 1);
    EXPECT_FLOAT_EQ(site.jar->m_fMaxTip, 400.0f);
    // Any other unit leaves the jar alone.
    site.vault->UpgradeUnit(710101, 1);
    // Data row 710101 belongs to the generator room, so the vault must not take a value from it;
    // the 400 of the real upgrade stays.
    EXPECT_FLOAT_EQ(site.jar->m_fMaxTip, 400.0f);
}

TEST(NewFactoryGeneratorRoom, ShowsAsManyBatteriesAsTheBatteryLevelUpToTheModelsItHas) {
    struct Case {
        int level;
        int shown;
    };
    // Level 12 is within the unit's own limit of 20 and has a table row, but the room has 10
    // battery models, so the count stops at 10.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{12, 10}}) {
        SCOPED_TRACE(c.level);
        // The level goes through the constructor into the store, which tests the display on load
        // and not after an upgrade.
        Site site(3, 10, 3, 1, c.level);
        EXPECT_EQ(site.BatteriesShown(0), c.shown);
    }
}

TEST(NewFactoryGeneratorRoom, AnUpgradeThatRaisesTheCapAddsTheRiseToTheWalletOnceAndSavesItWithTheLevel) {
    Site site;
    // 300 from the alternator plus 200 from the batteries. The rise is measured against this
    // cached cap, so it has to be right before the upgrade.
    ASSERT_FLOAT_EQ(site.room->m_fCacheMaxPower, 500.0f);
    const float before = site.Wallet(ResourcesType::Electricity);
    // At level 1 the alternator gives 450, so the cap becomes 450 + 200 = 650 and the rise is 650
    // - 500 = 150.
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(701, 710101), 1);
    site.room->UpgradeUnit(710101, 1);
    EXPECT_FLOAT_EQ(site.Wallet(ResourcesType::Electricity) - before, 150.0f);
    // The cache has to move along with the payout; if it stayed at 500, the repeated call below
    // would add the 150 again.
    EXPECT_FLOAT_EQ(site.room->m_fCacheMaxPower, 650.0f);
    // The same cap again adds nothing; a battery level that keeps the value adds nothing either.
    site.room->UpgradeUnit(710101, 1);
    // Battery level 3 has the same value of 200 as level 0, so the cap stays at 650 while the
    // display still has to change.
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(702, 710201), 3);
    site.room->UpgradeUnit(710201, 3);
    EXPECT_FLOAT_EQ(site.Wallet(ResourcesType::Electricity) - before, 150.0f);
    // The batteries follow their level even when the electricity does not move.
    EXPECT_EQ(site.BatteriesShown(0), 3);
}

TEST(GeneratorRoomAndVault, ShowTheModelOfTheBuildingLevelTheFirstBelowOneAndTheLastPastTheList) {
    struct Case {
        int level;
        int shown;
    };
    // Building levels count from 1 and models from 0, so level 2 shows model 1. Level 0 is held at
    // model 0, and level 9 at model 2, the last of three.
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{9, 2}}) {
        SCOPED_TRACE(c.level);
        Site site;
        // 71 and 61 are the building ids from the two tables; the level is passed in directly,
        // without storing it.
        site.room->UpdateBuilding(71, c.level);
        site.vault->UpdateBuilding(61, c.level);
        EXPECT_EQ(site.RoomShown(), c.shown);
        // The cached model has to be the one on show, since an outdated one would point battery
        // updates at a hidden room.
        EXPECT_EQ(site.room->m_cCurLvMsg.get(), site.room->lstLvMsg[static_cast<std::size_t>(c.shown)].get());
        EXPECT_EQ(site.VaultShown(), c.shown);
    }
}

TEST(GeneratorRoomAndVault, WithoutModelsOrABatteryUnitInTheLevelRowTheyLogAndShowNothing) {
    // The capture has to exist before the site, because the messages are logged while the
    // constructor starts the world.
    eng::LogCapture log;
    // No rooms, no batteries and no vaults: the constructor's loops add nothing and both buildings
    // start with empty lists.
    Site bare(0, 0, 0);
    EXPECT_TRUE(log.Contains("GeneratorRoom 71: no room models"));
    EXPECT_TRUE(log.Contains("Vault 61: no room models"));
    EXPECT_FALSE(bare.room->m_cCurLvMsg);

    // Building level 2's row holds the alternator alone.
    Site site(3, 10, 3, 2, 4);
    // Battery level 4 is stored, yet the level row lists no battery unit, so the level is not
    // used.
    EXPECT_TRUE(log.Contains("the level row has no battery unit 702"));
    // The missing unit only costs the batteries: the room still shows the model for level 2, at
    // index 1.
    EXPECT_EQ(site.RoomShown(), 1);
    EXPECT_EQ(site.BatteriesShown(1), 0);
}

}  // namespace
