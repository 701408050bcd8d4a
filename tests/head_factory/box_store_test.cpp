// The box store: where each box model goes (layer, row, column), the capacity with the storage manager's
// buff, the clamps and the count text; the saved count that no early refresh may overwrite, in a small
// world and in the real scene across a restart.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "economy/director_mgr.h"
#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/packing/xiangzi.h"
#include "scenes/packing_box_store_builders.h"

namespace {

using economy_test::World;

// The economy tables with the box store's manager 202: level 1 adds a quarter, level 2 a third.
void WithStorageManager(economy_test::Tables& tables) {
    // Starts from the shared scene data and changes only the manager entries, so the other tables
    // keep their values.
    nlohmann::json scene = nlohmann::json::parse(economy_test::kSceneData);
    // The upgradeDataId of 9 ties this manager to the upgrade table with id 9 below; the two must
    // change together.
    scene["directorDatas"].push_back(
        {{"id", 202}, {"name", "Packer"}, {"quality", "Rare"}, {"upgradeDataId", 9}});
    // This replaces the whole upgrade table list, while the manager above is appended to the
    // existing ones. Effect values count in ten-thousandths: 2500 adds 0.25 of the base and 3333
    // adds 0.3333.
    scene["directorUpgradeTables"] =
        nlohmann::json::array({{{"id", 9},
                                {"upgradeDatas",
                                 {{{"level", 1}, {"effect", {"income"}}, {"effectValues", {2500}}},
                                  {{"level", 2}, {"effect", {"income"}}, {"effectValues", {3333}}}}}}});
    tables.Write("GameData/game_scene_data_1", scene.dump());
}

// A store with its first box at (10, 0, 20) in a small world; nothing has run yet.
class Store {
public:
    // A negative savedBoxes writes no count, while 0 writes a real zero. The count is written
    // before the test calls Start, so the store finds it when it starts.
    explicit Store(int savedBoxes = -1) : world(1, false, WithStorageManager) {
        world.harness.Build([&] {
            store = world.harness.Add<xiangzi>("xiangzi");
            eng::GameObject* first = world.harness.CreateObject("CheeseBox", store->transform());
            first->transform()->SetPosition({10.0f, 0.0f, 20.0f});
            store->boxPrefab = first;
            // The template has to be registered before the lookup on the next line can find it.
            eng::Templates::Register("Test/CheeseBox", [] { return eng::GameObject::Create("CheeseBox"); });
            store->boxTemplate = eng::Templates::Find("Test/CheeseBox");
            store->wenben = world.harness.Add<eng::Text>("wenben");
        });
        if (savedBoxes >= 0) DataMgr::SetInt(SaveTags::StorageCheeseBox(), savedBoxes);
    }
    // Gives -1 when no count was saved, which keeps a missing key apart from a saved 0.
    int Saved() const { return DataMgr::GetInt(SaveTags::StorageCheeseBox(), -1); }

    World world;
    // Points at the component added to the world's harness, so it is valid only as long as the
    // world.
    xiangzi* store = nullptr;
};

TEST(BoxStore, BoxesGoInColumnsThenRowsThenLayersFromTheFirstBox) {
    Store s;
    s.world.Start();
    // 26 boxes fill one layer of 3 rows by 8 columns, which is 24, and put two more on the second
    // layer.
    s.store->StorageBox(26);
    s.world.harness.Step();
    ASSERT_EQ(s.store->huojia.size(), 26u);
    struct Case {
        int box;
        int layer, row, column;
    };
    // The cases sit on the edges of a column run, a row and a layer. For box 23, 23 / 8 gives row
    // 2 and the remainder is column 7, so it stands at x = 14.48, z = 21.4.
    for (const Case c : {Case{0, 0, 0, 0}, Case{7, 0, 0, 7}, Case{8, 0, 1, 0}, Case{23, 0, 2, 7},
                         Case{24, 1, 0, 0}, Case{25, 1, 0, 1}}) {
        SCOPED_TRACE(c.box);
        eng::GameObject* box = s.store->huojia[static_cast<std::size_t>(c.box)].get();
        const eng::Vector3 at = box->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 10.0f + 0.64f * static_cast<float>(c.column));
        EXPECT_FLOAT_EQ(at.y, 0.6f * static_cast<float>(c.layer));
        EXPECT_FLOAT_EQ(at.z, 20.0f + 0.7f * static_cast<float>(c.row));
        // Box 0 is left out because the fixture creates the first box under the plain name
        // CheeseBox, without indices.
        if (c.box > 0) {
            EXPECT_EQ(box->name(), "CheeseBox_" + std::to_string(c.row) + "_" + std::to_string(c.column) +
                                       "_" + std::to_string(c.layer));
        }
        EXPECT_TRUE(box->activeSelf());
    }
    // Asks for more than the 26 boxes held, to reach the lower clamp.
    s.store->RemoveBox(30);
    s.world.harness.Step();
    EXPECT_EQ(s.store->A, 0) << "never below 0";
    EXPECT_EQ(s.store->huojia.size(), 26u) << "models once made stay, hidden";
    EXPECT_FALSE(s.store->huojia[0]->activeSelf());
    EXPECT_EQ(s.Saved(), 0);
}

TEST(BoxStore, TheCapacityIsTheBasePlusTheManagersBuffOfItAndAManagerUpgradeNeverLowersTheCount) {
    Store s(30);
    s.world.Start();
    DirectorMgr* directors = DirectorMgr::Instance();
    directors->SetDiretorLevel(xiangzi::kStorageManager, 2);
    s.store->SetBaseStorageMax(40);
    EXPECT_EQ(s.store->CurMaxStorage(), 53) << "40 + 13.33 truncated";
    EXPECT_EQ(s.store->A, 30);

    // A reload with a smaller base clamps the count; the buff's own change does not.
    s.store->SetBaseStorageMax(10);
    // 10 + 3.33 truncated gives 13, so the 30 stored boxes are cut to 13.
    EXPECT_EQ(s.store->CurMaxStorage(), 13);
    EXPECT_EQ(s.store->A, 13);
    directors->SetDiretorLevel(xiangzi::kStorageManager, 1);
    // Announces the new level without another SetBaseStorageMax call, so the effect of the buff's
    // change is seen alone.
    directors->EventDispatcher(xiangzi::kStorageManager);
    EXPECT_EQ(s.store->CurMaxStorage(), 12) << "10 + 2.5 truncated";
    EXPECT_EQ(s.store->A, 13);
    // The count of 13 is now above the capacity of 12, so full has to mean at or over the
    // capacity, not just equal to it.
    EXPECT_TRUE(s.store->IsMaxStorage());

    // 47 of 48: room for one of the three a worker brings.
    directors->SetDiretorLevel(xiangzi::kStorageManager, 0);
    // Level 0 gives no buff, so the capacity is exactly 48, and the 13 boxes left plus 34 make 47.
    s.store->SetBaseStorageMax(48);
    s.store->StorageBox(34);
    EXPECT_EQ(s.store->A, 47);
    EXPECT_EQ(s.store->GetCountBox(), 1);
    s.store->StorageBox(3);
    EXPECT_EQ(s.store->A, 48);
}

TEST(BoxStore, TheCountTurnsOrangeExactlyWhenTheStoreIsFull) {
    Store s;
    s.world.Start();
    s.store->SetBaseStorageMax(5);
    s.store->StorageBox(4);
    // The text is read straight after StorageBox with no frame between, so the call itself has to
    // refresh it.
    EXPECT_EQ(s.store->wenben->text(), " <color=\"#FFFFFF\">4</color>/5");
    s.store->StorageBox(1);
    EXPECT_EQ(s.store->wenben->text(), " <color=\"#FF863D\">5</color>/5");
}

TEST(BoxStore, FramesBeforeThePackingBuildingSetsTheBaseNeverOverwriteTheSavedCount) {
    Store s(30);
    s.world.Start();
    // Five frames pass with no base set; a refresh that saved a clamped or unread count here would
    // lose the 30 boxes.
    s.world.harness.Step(5);
    EXPECT_EQ(s.Saved(), 30);
    EXPECT_EQ(s.store->A, 30);
    s.store->SetBaseStorageMax(40);
    EXPECT_EQ(s.store->A, 30);
    EXPECT_EQ(s.store->huojia.size(), 30u);
}

TEST(BoxStore, TheRealScenesStoreIsTheHubsAndItsCountSurvivesARestart) {
    hfkit::HeadFactoryKit kit;
    kit.Build({scenes::BuildBoxStore});
    xiangzi* store = kit.hub()->storageBox.get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(kit.main()->GetCheeseBoxMaxStorage(), 48);
    store->StorageBox(20);
    kit.RunSeconds(2.0);

    const hfkit::Counters before = kit.Restart();
    EXPECT_EQ(kit.Good("boxes.store"), 20.0);
    EXPECT_EQ(kit.Goods(), before);
    // The store is fetched from the hub again, since the pointer taken before the restart belongs
    // to the earlier scene.
    ASSERT_TRUE(kit.hub()->storageBox);
    EXPECT_EQ(kit.hub()->storageBox->A, 20);
    EXPECT_EQ(kit.hub()->storageBox->huojia.size(), 20u);
}

}  // namespace
