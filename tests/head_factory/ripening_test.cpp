// The Head Factory's ripening side: the ripening forklift at the conveyor end (its count of racks and
// pieces, the end gate, a piece that lands inside a load step), the packing forklift's trip to the packing
// shelf, the office's forklift units, the drying building's racks and income, the drying spots, and the
// whole line from the press to the ripening shelves in the real scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/game_data.h"
#include "framework/owned_event.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/huojia.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/office/office_building_base.h"
#include "head_factory/packing/cheese_contain.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/ripening/lianggan1.h"
#include "head_factory/ripening/ripening_forklifts.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "new_factory/ripening/ripening_goods.h"
#include "scenes/head_factory_scene.h"
#include "scenes/milk_road_builders.h"
#include "scenes/ripening_builders.h"

namespace {

using hfkit::HeadFactoryKit;

// The conveyor end as a test sets it: the racks on the conveyor, the end gate (a rack that passes closes
// it) and the separation.
class FakeConveyorEnd : public RipeningConveyorEnd {
public:
    bool claimed = false;
    bool gate = true;
    int racks = 0;
    OwnedEvent<> separated;

    bool IsEndClaimed() const override { return claimed; }
    void SetEndClaimed(bool value) override { claimed = value; }
    void SetLastGate(bool open) override { gate = open; }
    int SoakedRacksOnConveyor() const override { return racks; }
    void AddSeparateListener(const eng::Object* owner, std::function<void()> listener) override {
        separated.Add(owner, std::move(listener));
    }
    void Separate() {
        gate = false;
        --racks;
        separated.Invoke();
    }
};

// Puts the fake end under the ripening forklifts.
void BuildFakeConveyor(scenes::HeadFactoryParts& parts) {
    auto* end = eng::GameObject::Create("FakeConveyorEnd")->AddComponent<FakeConveyorEnd>();
    for (const eng::Ref<eng::GameObject>& go : parts.hub->fg->huoche)
        go->GetComponent<chace2>()->yanshui = end;
}

// The packing line's input shelf with its forklift point, named as the packing line names them.
void BuildPackingShelf(scenes::HeadFactoryParts& parts) {
    eng::GameObject* go = eng::GameObject::Create("liushuixianHJ", parts.hub->Scene.get());
    go->transform()->SetPosition({58.0f, 0.0f, -64.5f});
    eng::GameObject* places = eng::GameObject::Create("Places", go->transform());
    for (int i = 0; i < 18; ++i) eng::GameObject::Create("Place", places->transform());
    auto* shelf = go->AddComponent<liushuixianHJ>();
    shelf->boxesParent = places->transform();
    eng::GameObject::Create("UploadPoint", go->transform())->transform()->SetPosition({58.8f, 0.0f, -64.5f});
}

// A cheese piece from the recycler, where the forklift's volume is.
void DropPiece(const chace2* forklift) {
    eng::GameObject* piece = eng::GameObject::Create("zhishi");
    piece->SetTag("zhishijia");
    piece->transform()->SetPosition(forklift->transform()->position() + forklift->transform()->forward() +
                                    eng::Vector3(0.0f, 0.6f, 0.0f));
    auto* box = piece->AddComponent<eng::BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetIsTrigger(true);
}

struct RipeningSide {
    explicit RipeningSide(hfkit::KitOptions options = {}) : kit(std::move(options)) {
        kit.Build({scenes::BuildOffice, scenes::BuildRipening, BuildFakeConveyor, BuildPackingShelf});
    }
    shuju* hub() const { return kit.hub(); }
    chace2* ripening(int i) const {
        return hub()->fg->huoche[static_cast<std::size_t>(i)]->GetComponent<chace2>();
    }
    FakeConveyorEnd* end() const { return ripening(0)->yanshui->GetComponent<FakeConveyorEnd>(); }
    MilkRipening* hall() const { return ripening(0)->milkRipeningRoom.get(); }
    OfficeBuildingBase* office() const {
        return eng::GameObject::Find("OfficeArea/Office")->GetComponent<OfficeBuildingBase>();
    }
    liushuixianHJ* packingShelf() const {
        return eng::GameObject::Find("liushuixianHJ")->GetComponent<liushuixianHJ>();
    }
    RipeningGoods* slot(int group, int s) const {
        return hall()
            ->lstRipenShelves[static_cast<std::size_t>(group)]
            ->lstRipenShelfs.front()
            ->lstGoodsGroups[static_cast<std::size_t>(s)]
            .get();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            kit.RunSeconds(1.0 / 60.0);
        }
        return done();
    }

    HeadFactoryKit kit;
};

hfkit::KitOptions CarrySize(int racksLevel) {
    hfkit::KitOptions options;
    options.storeInts = {{hfkit::UnitLevelKey(823, 812301), racksLevel}};
    return options;
}

TEST(RipeningForklift, WantsTheRacksOnTheConveyorUpToItsSizeOpensTheGatePerRackAndLoadsTwoPiecesARack) {
    // Carry size 2 (level 1) and three soaked racks on the conveyor.
    RipeningSide side(CarrySize(1));
    chace2* forklift = side.ripening(0);
    FakeConveyorEnd* end = side.end();
    end->racks = 3;
    ASSERT_TRUE(side.RunUntil([&] { return forklift->m_iCurMaxCarry > 0; }, 20.0));
    EXPECT_EQ(forklift->m_iCurMaxRack, 2);
    EXPECT_EQ(forklift->m_iCurMaxCarry, 4);
    EXPECT_TRUE(end->claimed);
    EXPECT_TRUE(end->gate);

    // The first rack passes the gate and is separated: the gate opens again 0.3 s later.
    end->Separate();
    side.kit.RunSeconds(0.2);
    EXPECT_FALSE(end->gate);
    side.kit.RunSeconds(0.2);
    EXPECT_TRUE(end->gate);
    // Its two pieces: the second lands inside the load step and is taken without being counted.
    DropPiece(forklift);
    side.kit.RunSeconds(0.6);
    DropPiece(forklift);
    side.kit.RunSeconds(0.6);
    EXPECT_EQ(forklift->m_iCurCarry, 2);
    EXPECT_EQ(forklift->lumpRacks.CurStorage(), 2);
    EXPECT_EQ(eng::GameObject::Find("zhishi"), nullptr);

    // The second rack is the last it wants: the gate stays shut.
    end->Separate();
    side.kit.RunSeconds(0.5);
    EXPECT_FALSE(end->gate);
    DropPiece(forklift);
    side.kit.RunSeconds(0.6);
    DropPiece(forklift);
    side.kit.RunSeconds(0.6);
    EXPECT_EQ(forklift->m_iCurCarry, 4);
    EXPECT_NE(forklift->zhuangtai, 1);

    // It leaves 0.2 s after finding a shelf, releases the end, and puts the four pieces on one slot.
    ASSERT_TRUE(side.RunUntil([&] { return forklift->zhuangtai == 4; }, 2.0));
    EXPECT_FALSE(end->claimed);
    ASSERT_TRUE(side.RunUntil([&] { return side.kit.Good("pieces.ripening").value_or(0.0) == 4.0; }, 40.0));
    EXPECT_TRUE(side.slot(0, 0)->IsRipening());
    ASSERT_TRUE(side.RunUntil([&] { return forklift->zhuangtai == 1; }, 5.0));
    EXPECT_EQ(forklift->m_iCurCarry, 0);
    EXPECT_EQ(forklift->piecesLoaded, 4);
    EXPECT_EQ(forklift->piecesUnloaded, 4);
}

TEST(RipeningForklift, WithALargerCarryThanRacksOnTheConveyorWantsOnlyThoseAndWaitsForAnyAtAll) {
    struct Case {
        int level;
        int racks;
        int wanted;
    };
    // Level 1 is carry size 2 (the most the first office level allows).
    for (const Case c : {Case{1, 1, 1}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.racks);
        RipeningSide side(CarrySize(c.level));
        side.end()->racks = c.racks;
        side.kit.RunSeconds(10.0);
        EXPECT_EQ(side.ripening(0)->m_iShowMaxRack, 2);
        EXPECT_EQ(side.ripening(0)->m_iCurMaxRack, c.wanted);
        EXPECT_EQ(side.ripening(0)->m_iCurMaxCarry, 2 * c.wanted);
        EXPECT_EQ(side.ripening(0)->zhuangtai, 1);
    }
}

TEST(RipeningForklift, TwoForkliftsTakeTheConveyorEndInTurnAndEachLoadsAWholeTrip) {
    // Both forklifts start at once and head for the conveyor end: one takes it, the other waits beside it
    // until the first leaves, then loads its own trip.
    hfkit::KitOptions options = CarrySize(1);
    options.storeInts[hfkit::BuildingLevelKey(8, 81)] = 1;
    RipeningSide side(options);
    DataMgr::SetInt(hfkit::UnitLevelKey(822, 812201), 2);
    side.office()->UpdateUnit(812201, 2);
    FakeConveyorEnd* end = side.end();
    end->racks = 3;
    const auto loader = [&]() -> chace2* {
        for (const int i : {0, 1})
            if (side.ripening(i)->m_bIsCarryStatus && side.ripening(i)->m_iCurMaxCarry > 0)
                return side.ripening(i);
        return nullptr;
    };
    ASSERT_TRUE(side.ripening(1)->gameObject()->activeSelf());
    ASSERT_TRUE(side.RunUntil([&] { return loader() != nullptr; }, 20.0));
    chace2* first = loader();
    chace2* second = first == side.ripening(0) ? side.ripening(1) : side.ripening(0);
    EXPECT_EQ(first->m_iCurMaxCarry, 4);
    EXPECT_EQ(second->zhuangtai, 5);
    EXPECT_FALSE(second->m_bIsCarryStatus);

    const auto loadRack = [&](chace2* forklift) {
        end->Separate();
        side.kit.RunSeconds(0.5);
        for (int piece = 0; piece < 2; ++piece) {
            DropPiece(forklift);
            side.kit.RunSeconds(0.6);
        }
    };
    loadRack(first);
    loadRack(first);
    EXPECT_EQ(first->m_iCurCarry, 4);
    EXPECT_EQ(second->m_iCurCarry, 0);

    // The first leaves for the shelves; the second moves in and counts the one rack left.
    ASSERT_TRUE(side.RunUntil([&] { return second->m_bIsCarryStatus && second->m_iCurMaxCarry > 0; }, 20.0));
    EXPECT_EQ(second->m_iCurMaxCarry, 2);
    EXPECT_TRUE(end->claimed);
    loadRack(second);
    EXPECT_EQ(second->m_iCurCarry, 2);
    ASSERT_TRUE(side.RunUntil([&] { return second->zhuangtai == 4; }, 40.0));

    // Every piece reaches the shelves and neither forklift keeps any.
    ASSERT_TRUE(side.RunUntil([&] { return side.kit.Good("pieces.ripening").value_or(0.0) == 6.0; }, 60.0));
    ASSERT_TRUE(side.RunUntil([&] { return first->m_iCurCarry == 0 && second->m_iCurCarry == 0; }, 10.0));
    EXPECT_EQ(first->piecesUnloaded + second->piecesUnloaded, 6);
}

TEST(PackingForklift, TakesWhatThePackingShelfHasRoomForOnlyOnceThePackingBuildingIsUnlocked) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        hfkit::KitOptions options;
        if (unlocked) options.storeInts = {{hfkit::UnlockKey(BAreaType::Packing, 101), 1}};
        RipeningSide side(options);
        chace1* forklift = side.office()->autoForkliftPacking01.get();
        ASSERT_NE(forklift, nullptr);
        // Two ripe slots on the first group, the packing shelf with room for 3.
        for (int i = 0; i < 8; ++i) side.hall()->lstRipenShelves[0]->lstRipenShelfs[0]->AddGoods(1);
        side.packingShelf()->InitStaging(15);
        side.packingShelf()->FreshViewModles();
        side.kit.RunSeconds(31.0);
        ASSERT_TRUE(side.slot(0, 0)->IsCompleted());
        const eng::Vector3 start = forklift->transform()->position();
        if (!unlocked) {
            side.kit.RunSeconds(20.0);
            EXPECT_EQ(forklift->zhuangtai, 1);
            EXPECT_LT((forklift->transform()->position() - start).magnitude(), 0.01f);
            EXPECT_EQ(side.packingShelf()->CheeseStagingNumber(), 15);
            continue;
        }
        // Room 3 halved is 1 rack: two pieces.
        ASSERT_TRUE(side.RunUntil([&] { return forklift->m_iCurMaxCarry > 0; }, 40.0));
        EXPECT_EQ(forklift->m_iCurMaxRack, 1);
        EXPECT_EQ(forklift->m_iCurMaxCarry, 2);
        ASSERT_TRUE(side.RunUntil([&] { return side.packingShelf()->CheeseStagingNumber() == 17; }, 60.0));
        EXPECT_EQ(side.slot(0, 0)->m_iCurStorage, 2);
        ASSERT_TRUE(
            side.RunUntil([&] { return forklift->m_eCurStatus == chace1::WorkStatus::ToLeave; }, 5.0));
        EXPECT_EQ(forklift->m_iCurCarry, 0);
        EXPECT_FALSE(forklift->m_cUploadPoint->isUsed);
        EXPECT_FALSE(side.hall()->lstRipenShelves[0]->lstRipenShelfs[0]->putUpGoods->isUsed);
    }
}

TEST(OfficeRipeningForklifts, NumberUnitsSwitchTheForkliftsAndSpeedsArriveOneFrameAfterTheLevel) {
    hfkit::KitOptions options;
    options.storeInts = {{hfkit::BuildingLevelKey(8, 81), 1}};
    RipeningSide side(options);
    OfficeBuildingBase* office = side.office();
    for (const int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        DataMgr::SetInt(hfkit::UnitLevelKey(822, 812201), level);
        DataMgr::SetInt(hfkit::UnitLevelKey(842, 814201), level);
        office->UpdateUnit(812201, level);
        office->UpdateUnit(814201, level);
        EXPECT_EQ(office->autoForklift_1->gameObject()->activeSelf(), level > 0);
        EXPECT_EQ(office->autoForklift_2->gameObject()->activeSelf(), level > 1);
        EXPECT_EQ(office->autoForkliftPacking01->gameObject()->activeSelf(), level > 0);
        EXPECT_EQ(office->autoForkliftPacking02->gameObject()->activeSelf(), level > 1);
    }
    // A bought speed level reaches both forklifts one frame later.
    const auto value = [](int dataId) {
        return BUpgradeCtrl::GetUnitLvMsg(BAreaType::Office, dataId,
                                          BUpgradeCtrl::GetUnitLevel(BAreaType::Office, dataId))
            ->value;
    };
    const float before = office->autoForklift_1->speed;
    DataMgr::SetInt(hfkit::UnitLevelKey(821, 812101), 3);
    office->UpgradeUnit(812101, 3);
    EXPECT_FLOAT_EQ(office->autoForklift_1->speed, before);
    // The timer of one frame's length joins the logic root with the next frame.
    side.kit.harness().Step(2);
    const SceneVehicleConfig& vehicles = DataMgr::gd()->sceneVehicleConfig;
    const float z = side.kit.main()->zoomCount;
    EXPECT_NE(office->autoForklift_1->speed, before);
    EXPECT_FLOAT_EQ(office->autoForklift_1->speed, value(812101) * z * vehicles.autoForkliftMoveSpeed);
    EXPECT_FLOAT_EQ(office->autoForklift_2->speed, office->autoForklift_1->speed);
    EXPECT_FLOAT_EQ(office->autoForklift_1->angleSpeed, value(812101) * z * vehicles.autoForkliftRotateSpeed);

    // A bought carry size: the rack group gets that many places.
    DataMgr::SetInt(hfkit::UnitLevelKey(843, 814301), 1);
    office->UpgradeUnit(814301, 1);
    const int racks = eng::Mathf::RoundToInt(value(814301));
    EXPECT_EQ(racks, 3);
    EXPECT_EQ(office->autoForkliftPacking01->m_iShowMaxRack, racks);
    EXPECT_EQ(office->autoForkliftPacking02->lumpRacks.m_iCurUnlockRack, racks);
}

// The drying building on its own, with a drying time of 0 at speed level 0 and 10 at level 1, and an
// equipment value of 1 at level 2.
constexpr const char* kDryingArea = R"({
  "areaId": 4, "name": "Ripening",
  "buildingModles": [{"id": 41, "name": "Ripening", "upgradeTableId": 41}],
  "unitDatas": [{"id": 410101, "unitID": 401, "upgradeTableId": 1}, {"id": 410201, "unitID": 402, "upgradeTableId": 2}],
  "unitModles": [{"unitID": 401, "name": "Racks"}, {"unitID": 402, "name": "Time"}],
  "buildingUpgradeTables": [{"tableId": 41, "buildingDataTables": [
    {"level": 1, "unitDataIDList": [410101, 410201], "minLevel": [0, 0], "maxLevel": [4, 1]}]}],
  "unitUpgradeTables": [
    {"tableId": 1, "upgradeDatas": [{"level": 0, "value": 0}, {"level": 1, "value": 1}, {"level": 2, "value": 1},
                                     {"level": 3, "value": 1}, {"level": 4, "value": 1}]},
    {"tableId": 2, "upgradeDatas": [{"level": 0, "value": 0}, {"level": 1, "value": 10}]}
  ]
})";

TEST(Drying, RackModelsFollowTheEquipmentLevelAndTheIncomeIsZeroWithoutADryingTime) {
    economy_test::World world(1, false, [](economy_test::Tables& tables) {
        tables.Write("GameData/BuildingData/4_ripening_data_1", kDryingArea);
    });
    auto* drying = world.harness.Add<fenggan>("fenggan");
    drying->huojia.resize(8);
    for (int k : {1, 2, 3, 5, 6, 7})
        drying->huojia[static_cast<std::size_t>(k)] = world.harness.CreateObject("m");
    world.Start();
    struct Models {
        int level;
        std::vector<bool> shown;  // racks 1, 2, 3, placeholders 5, 6, 7
    };
    for (const Models& c : {Models{1, {false, false, false, true, true, true}},
                            Models{3, {true, true, false, false, false, true}},
                            Models{4, {true, true, true, false, false, false}}}) {
        drying->UpdateUnit(fenggan::kEquipmentUnit, c.level);
        std::vector<bool> shown;
        for (int k : {1, 2, 3, 5, 6, 7})
            shown.push_back(drying->huojia[static_cast<std::size_t>(k)]->activeSelf());
        EXPECT_EQ(shown, c.shown) << "equipment level " << c.level;
    }

    // Equipment value 1 at level 2, no manager: 1 x 140 x (1 x 0.3 x 2) / 10 x 60; a time of 0 earns 0.
    DataMgr::SetInt(hfkit::UnitLevelKey(401, 410101), 2);
    drying->UpdateUnit(fenggan::kEquipmentUnit, 2);
    DataMgr::SetInt(hfkit::UnitLevelKey(402, 410201), 1);
    EXPECT_FLOAT_EQ(drying->GetIcomeOneMin(), 504.0f);
    DataMgr::SetInt(hfkit::UnitLevelKey(402, 410201), 0);
    EXPECT_FLOAT_EQ(drying->GetIcomeOneMin(), 0.0f);
}

TEST(Drying, EachSpotPaysOnceWhenDriedAndADriedSpotComesBackAfterARestartUnlessItWasCarriedAway) {
    RipeningSide side;
    const std::vector<eng::Ref<lianggan1>>& spots = side.hub()->fg->allCheeseItem;
    ASSERT_EQ(spots.size(), 4u);
    // Speed level 0 dries in 60 s.
    side.kit.RunSeconds(59.0);
    EXPECT_DOUBLE_EQ(side.kit.Paid("drying", ResourcesType::Money), 0.0);
    side.kit.RunSeconds(2.0);
    for (const eng::Ref<lianggan1>& spot : spots) EXPECT_TRUE(spot->liangsai);
    const double paid = side.kit.Paid("drying", ResourcesType::Money);
    EXPECT_GT(paid, 0.0);
    EXPECT_EQ(std::fmod(paid, 4.0), 0.0);
    side.kit.RunSeconds(120.0);
    EXPECT_DOUBLE_EQ(side.kit.Paid("drying", ResourcesType::Money), paid);

    // The first spot's cheese is carried away; a restart shows the other three dried, and nothing pays.
    spots[0]->banyun();
    side.kit.Restart();
    const std::vector<eng::Ref<lianggan1>>& again = side.hub()->fg->allCheeseItem;
    EXPECT_FALSE(again[0]->liangsai);
    for (std::size_t i = 1; i < again.size(); ++i) {
        EXPECT_TRUE(again[i]->liangsai);
        EXPECT_TRUE(again[i]->zhishi[5]->activeSelf());
    }
    side.kit.RunSeconds(5.0);
    EXPECT_DOUBLE_EQ(side.kit.Paid("drying", ResourcesType::Money), 0.0);
}

}  // namespace

namespace {

// The whole scene with the first brine pool and the second press line open, so that soaked racks reach the
// conveyor end.
hfkit::KitOptions BrineOpen() {
    hfkit::KitOptions options;
    options.seed = 5;
    options.storeInts = {
        {hfkit::UnlockKey(BAreaType::Soaking, 31), 1},
        {hfkit::UnlockKey(BAreaType::Processing, 22), 1},
        {hfkit::BuildingLevelKey(2, 22), 1},
    };
    return options;
}

double Sum(const hfkit::Counters& figures, const std::string& prefix) {
    double sum = 0.0;
    for (const auto& [name, value] : figures)
        if (name.starts_with(prefix)) sum += hfkit::AsNumber(value).value_or(0.0);
    return sum;
}

TEST(RipeningLine, EverySeparatedRackBecomesTwoPiecesOnTheShelvesAndEveryRipenedSlotPaysItsValueOnce) {
    HeadFactoryKit kit(BrineOpen());
    kit.Build();
    int separated = 0;
    soakingManager::Instance()->SeparateRackEvent.Add(nullptr, [&separated] { ++separated; });
    // Four soaked racks put on the conveyor's start, a few seconds apart, besides what the loop brings (the
    // bookkeeping logs the surplus it finds).
    yanshui2* conveyor = kit.hub()->yanshui->yanshui.get();
    for (int i = 0; i < 4; ++i) {
        conveyor->shengcheng();
        kit.RunSeconds(4.0);
    }
    kit.RunMinutes(4.0);
    ASSERT_GT(separated, 0);

    const hfkit::Counters figures = kit.Figures();
    const double loaded = Sum(figures, "flow.pieces.loaded.autoForklift_");
    const double unloaded = Sum(figures, "flow.pieces.unloaded.autoForklift_");
    const double onForks = Sum(figures, "goods.pieces.forks.autoForklift_");
    // One counted load step per rack: its second piece lands inside the step. A rack just separated may
    // still have its pieces on the way.
    EXPECT_LE(loaded, 2.0 * separated);
    EXPECT_GE(loaded, 2.0 * (separated - 1));
    EXPECT_EQ(loaded, unloaded + onForks);
    // Nothing takes pieces from the shelves while the packing building is locked.
    EXPECT_EQ(kit.Good("pieces.ripening").value_or(-1.0), unloaded);

    // Each completed slot paid the ripening income of its level once, through the processing channel.
    int completed = 0;
    const MilkRipening* hall = kit.hub()->fg->huoche[0]->GetComponent<chace2>()->milkRipeningRoom.get();
    for (const eng::Ref<RipenShelfGroup>& group : hall->lstRipenShelves)
        for (const eng::Ref<RipenShelf>& shelf : group->lstRipenShelfs)
            for (const eng::Ref<RipeningGoods>& slot : shelf->lstGoodsGroups)
                completed += slot->IsCompleted();
    ASSERT_GT(completed, 0);
    const float income = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Ripening, 410301)->value;
    EXPECT_DOUBLE_EQ(kit.Paid("processing_tip", ResourcesType::Money), completed * double{income});
}

}  // namespace

namespace {

TEST(OlderRackProps, TheMovingRackShowsTheShelfFillSoaksForThreeSecondsAndDriesForFive) {
    RipeningSide side;
    eng::testing::Harness& h = side.kit.harness();
    auto* rack = h.Add<huojia>("huojia");
    rack->sj = side.hub();
    for (int i = 0; i < 4; ++i) rack->huojiaA.push_back(BuildId{h.CreateObject("place")->transform(), false});
    rack->zhishi = h.CreateObject("zhishi");
    rack->zsaaa = h.CreateObject("zsaaa");
    rack->zsaaa->SetActive(false);
    eng::GameObject* brine = h.CreateObject("brine");
    brine->SetTag("yanshui");
    eng::GameObject* drying = h.CreateObject("drying");
    drying->SetTag("lianggan");
    auto* brineVolume = brine->AddComponent<eng::BoxCollider>();
    auto* dryingVolume = drying->AddComponent<eng::BoxCollider>();

    side.hub()->huojia1 = 0.0f;
    rack->banyun();
    rack->banyun();
    h.Step(1);
    std::vector<bool> shown;
    for (const BuildId& place : rack->huojiaA) shown.push_back(place.build->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));

    // Three seconds in the brine end the soak once; five in the drying volume end the drying.
    const auto stay = [&](eng::Collider* volume, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            rack->OnTriggerStay(volume);
            h.Step(1);
        }
    };
    stay(brineVolume, 3.1);
    EXPECT_FALSE(rack->kaiguan);
    stay(dryingVolume, 5.1);
    EXPECT_TRUE(rack->kaiguan);
    EXPECT_FALSE(rack->zhishi->activeSelf());
    EXPECT_TRUE(rack->zsaaa->activeSelf());
}

}  // namespace
