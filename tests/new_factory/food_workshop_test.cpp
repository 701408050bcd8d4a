// The food workshop: its configuration table's lookups and stage sums, the dish shown stage by stage, the
// guards against recipes without a dish model and too few chefs, and the timed construction from its card
// in the Head Factory, across a restart and a kill in its first 0.1 s.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/economy_fixture.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "framework/config/food_workshop_config.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/orders/food_workshop.h"
#include "new_factory/orders/workshop_area.h"
#include "screens/office_panel.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace {

// Ids 2, 1, 5 and 1 are repeated across the four lists on purpose, so that each lookup has an
// earlier and a later row to choose between. Toast has two stages with different amounts in every
// column, and Salad has no stage arrays at all, which covers the empty sums.
constexpr const char* kTable = R"({
  "maxCheese": [40, 50], "skipSecond": 300.0, "skipDiamond": 2,
  "directors": {"id": 31, "icon": "group_workshop", "title": "Workshop", "lstDirector": [301]},
  "foods": [
    {"id": 1, "foodName": "Toast", "needMinutes": [10, 20], "needCheese": [3, 5], "needSideDishes": [1, 2],
     "needSeasoning": [0, 4]},
    {"id": 2, "foodName": "Salad"},
    {"id": 2, "foodName": "Better Salad"}
  ],
  "foodCustomers": [{"id": 1, "name": "Anna"}, {"id": 1, "name": "Paul"}],
  "foodOrders": [{"id": 5, "foodId": 1}, {"id": 5, "foodId": 2, "rewardMul": 1.5}],
  "foodUnlockLimits": [{"id": 1, "limitType": "Star", "limitValue": 2}, {"id": 1, "limitType": "FoodOrder"}]
})";

// Parses the table and runs Init before handing it out, so every test works on a config in the
// state the lookups expect.
FoodWorkshopConfig ReadTable() {
    std::optional<FoodWorkshopConfig> table =
        eng::Json::Read<FoodWorkshopConfig>(kTable, "test/foodWorkshopConfig");
    // A non-fatal check, because gtest's ASSERT macros can only be used in functions returning
    // void. The next line therefore has to cope with a failed read.
    EXPECT_TRUE(table);
    // A failed read falls back on a default config, so the empty optional is never dereferenced
    // and the test ends with failed checks instead of a crash.
    FoodWorkshopConfig config = table ? std::move(*table) : FoodWorkshopConfig{};
    config.Init();
    return config;
}

TEST(FoodWorkshopConfig, StagesSumOverAllAndUpToAStageAndALaterRowOfAnIdReplacesAnEarlierOne) {
    const FoodWorkshopConfig config = ReadTable();
    const FoodData* toast = config.GetFood(1);
    // Fatal, since the sums below go through this pointer.
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetMaxStage(), 2);
    EXPECT_EQ(toast->GetAllMinutes(), 30);
    EXPECT_EQ(toast->GetAllCheese(), 8);
    EXPECT_EQ(toast->GetAllSideDishes(), 3);
    EXPECT_EQ(toast->GetAllSeasoning(), 4);
    struct Case {
        int stage;
        int cheese;
    };
    // The stage is a zero-based index and is counted in: stage 0 gives 3, stage 1 gives 3 + 5 = 8.
    // Stage 5 lies past the two stages and stays at 8, while -1 sums nothing. The largest int
    // would overflow if the sum's bound were worked out as stage + 1.
    for (const Case c :
         {Case{0, 3}, Case{1, 8}, Case{5, 8}, Case{-1, 0}, Case{std::numeric_limits<int>::max(), 8}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(toast->GetAllStageCheese(c.stage), c.cheese);
    }
    // Seasoning is [0, 4], so the sum up to stage 0 is a real 0 and not a missing entry; side
    // dishes up to stage 1 are 1 + 2 = 3.
    EXPECT_EQ(toast->GetAllStageSeasoning(0), 0);
    EXPECT_EQ(toast->GetAllStageSideDishes(1), 3);
    // A recipe without stages has none to sum.
    EXPECT_EQ(config.GetFood(2)->GetMaxStage(), 0);
    EXPECT_EQ(config.GetFood(2)->GetAllMinutes(), 0);

    // From here each of the four lists is asked for its repeated id, and the value must come from
    // the later row.
    EXPECT_EQ(config.GetFood(2)->foodName, "Better Salad");
    EXPECT_EQ(config.GetCustomer(1)->name, "Paul");
    EXPECT_FLOAT_EQ(config.GetOrder(5)->rewardMul, 1.5f);
    // Neither row of order 5 names a customer, so the 1 is the value an order has when the table
    // leaves the field out.
    EXPECT_EQ(config.GetOrder(5)->customerId, 1);
    EXPECT_EQ(config.GetUnlockLimit(1)->limitType, "FoodOrder");
    // Ids that no row carries give null, not a default row. Order 1 is a good probe because food
    // 1, customer 1 and limit 1 all exist: the lists do not share their ids.
    EXPECT_EQ(config.GetFood(3), nullptr);
    EXPECT_EQ(config.GetCustomer(7), nullptr);
    EXPECT_EQ(config.GetOrder(1), nullptr);
    EXPECT_EQ(config.GetUnlockLimit(0), nullptr);
}

// The workshop building with `dishes` dish models of `pieces` raw and cooked pieces, and `chefs` chefs.
struct Kitchen {
    // Builds the whole hierarchy and wires every reference by hand, then starts the world as the
    // last step, so the components start with their lists already filled.
    explicit Kitchen(int dishes = 2, int pieces = 4, int chefs = 4) : world(1, false) {
        eng::testing::Harness& h = world.harness;
        area = h.Add<WorkshopArea>("WorkshopArea");
        workshop = h.Add<FoodWorkshop>("FoodWorkshop", area->transform());
        for (int d = 0; d < dishes; ++d) {
            eng::GameObject* dish = h.CreateObject("Food" + std::to_string(d + 1), workshop->transform());
            // Raw has to be created before Cooked: Pieces() finds the two rows by child index, 0
            // for raw and 1 for cooked.
            eng::GameObject* raw = h.CreateObject("Raw", dish->transform());
            eng::GameObject* cooked = h.CreateObject("Cooked", dish->transform());
            for (int p = 0; p < pieces; ++p) {
                h.CreateObject("Piece", raw->transform());
                h.CreateObject("Piece", cooked->transform());
            }
            // Dishes start hidden, so a dish that a test finds active was switched on by the
            // workshop.
            dish->SetActive(false);
            workshop->lstFoods.emplace_back(dish);
        }
        for (int c = 0; c < chefs; ++c)
            workshop->lstChefs.emplace_back(
                h.CreateObject("Chef", workshop->transform())->AddComponent<eng::Animator>());
        workshop->cap = h.CreateObject("Cap", workshop->transform());
        workshop->foodFx = h.CreateObject("FoodFx", workshop->transform());
        workshop->cookingFx = h.CreateObject("CookingFx", workshop->transform());
        workshop->cap->SetActive(false);
        area->lstBuildings = {workshop};
        world.Start();
    }

    // Recipes count from 1 and the list from 0, so recipe 2 is lstFoods[1]. There is no range
    // check; callers must pass a recipe that has a dish.
    eng::Transform* Dish(int recipe) const {
        return workshop->lstFoods[static_cast<std::size_t>(recipe - 1)]->transform();
    }
    // "c" for a cooked piece shown, "r" for a raw one, "-" for neither, piece by piece.
    std::string Pieces(int recipe) const {
        // Reads each object's own active flag, not whether its parents are shown. That is why a
        // finished dish still reads "cccc" although the dish itself is hidden under the cover.
        std::string shown;
        eng::Transform* raw = Dish(recipe)->GetChild(0);
        eng::Transform* cooked = Dish(recipe)->GetChild(1);
        // One index walks both rows, which relies on the constructor giving raw and cooked the
        // same number of pieces.
        for (std::size_t i = 0; i < cooked->childCount(); ++i) {
            const bool c = cooked->GetChild(i)->gameObject()->activeSelf();
            const bool r = raw->GetChild(i)->gameObject()->activeSelf();
            shown += c && r ? "b" : c ? "c" : r ? "r" : "-";
        }
        return shown;
    }

    // Set up in the constructor's initializer list, before the body, which creates everything else
    // through this world's harness.
    economy_test::World world;
    WorkshopArea* area = nullptr;
    FoodWorkshop* workshop = nullptr;
};

TEST(FoodWorkshop, ShowsTheDishCookedUpToItsStageAndTheCoverOnceItIsDone) {
    struct Case {
        float ratio;
        const char* pieces;
        bool dishShown;
        bool cover;
    };
    // Cooked pieces 0 to k and raw pieces from k on, k = floor(ratio x 4); "b" shows both at k.
    const Case cases[] = {{0.0f, "brrr", true, false},         {0.5f, "ccbr", true, false},
                          {0.8f, "cccb", true, false},         {1.0f, "cccc", false, true},
                          {7.0f, "cccc", false, true},         {-2.0f, "brrr", true, false},
                          {std::nanf(""), "brrr", true, false}};
    // Traced for 0.8: 0.8 x 4 = 3.2, so k = 3, cooked pieces 0 to 3 and raw piece 3 show, giving
    // "cccb". At 1.0, k = 4 lies past the last piece and no raw one is left. A ratio of 7 behaves
    // like 1, and -2 and NaN behave like 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // A new kitchen for each ratio, because the workshop keeps the dish on display between
        // calls and a shared one would carry state from case to case.
        Kitchen kitchen;
        kitchen.workshop->SetFoodStage(2, c.ratio);
        EXPECT_EQ(kitchen.workshop->m_cCacheFood.get(), kitchen.Dish(2));
        EXPECT_FALSE(kitchen.Dish(1)->gameObject()->activeSelf());
        EXPECT_EQ(kitchen.Pieces(2), c.pieces);
        EXPECT_EQ(kitchen.Dish(2)->gameObject()->activeSelf(), c.dishShown);
        EXPECT_EQ(kitchen.workshop->cap->activeSelf(), c.cover);
        // The effect belongs to serving, so even a finished dish does not set it off by itself.
        EXPECT_FALSE(kitchen.workshop->foodFx->activeSelf());
    }
}

// Walks one order through its life: the first SetFoodStage picks the dish, later calls for the
// same recipe advance it, and FoodComplete releases it. Only after that can another recipe take
// the display.
TEST(FoodWorkshop, KeepsTheDishOnDisplayUntilItIsServedThenServesItWithItsEffect) {
    Kitchen kitchen;
    kitchen.workshop->SetFoodStage(1, 0.25f);
    // Another recipe does not replace the dish on display.
    kitchen.workshop->SetFoodStage(2, 0.5f);
    EXPECT_EQ(kitchen.workshop->m_cCacheFood.get(), kitchen.Dish(1));
    EXPECT_FALSE(kitchen.Dish(2)->gameObject()->activeSelf());
    kitchen.workshop->SetFoodStage(1, 1.0f);
    kitchen.workshop->FoodComplete();
    // The checks come after a second of frames, so they look at the settled result of serving and
    // not at a state in the middle of it.
    kitchen.world.harness.StepSeconds(1.0);
    // The cached dish is cleared although its model stays visible; the empty cache is what lets
    // the next recipe in.
    EXPECT_FALSE(kitchen.workshop->m_cCacheFood);
    EXPECT_TRUE(kitchen.Dish(1)->gameObject()->activeSelf());
    EXPECT_TRUE(kitchen.workshop->foodFx->activeSelf());
    EXPECT_FALSE(kitchen.workshop->cap->activeSelf());
    // The next order starts on a fresh dish.
    kitchen.workshop->SetFoodStage(2, 0.0f);
    EXPECT_EQ(kitchen.workshop->m_cCacheFood.get(), kitchen.Dish(2));
}

TEST(FoodWorkshop, ARecipeWithoutADishModelOrTooFewChefsIsLoggedAndShowsNothing) {
    eng::LogCapture log;
    Kitchen kitchen(2, 4, 2);
    // With two dishes, 0 and 3 are the nearest recipes outside the range on either side. The
    // smallest int is there because recipe - 1 would overflow before any comparison with the
    // list's size.
    for (int recipe : {0, 3, -5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(recipe);
        kitchen.workshop->SetFoodStage(recipe, 0.5f);
        EXPECT_FALSE(kitchen.workshop->m_cCacheFood);
        EXPECT_TRUE(log.Contains("no dish model for recipe " + std::to_string(recipe)));
    }
    // Too few chefs is reported but does not stop the cooking: the effect still comes on with 2 of
    // the 4.
    kitchen.workshop->StartCooking();
    EXPECT_TRUE(kitchen.workshop->cookingFx->activeSelf());
    EXPECT_TRUE(log.Contains("FoodWorkshop: 2 chefs of 4"));
    kitchen.workshop->EndCooking();
    // The effect is checked half a second after EndCooking, so it may take some frames to go out.
    kitchen.world.harness.StepSeconds(0.5);
    EXPECT_FALSE(kitchen.workshop->cookingFx->activeSelf());
}

// ---- the construction in the Head Factory ----

struct HeadFactoryWorkshop {
    // The kit is a member with its own initializer, so it exists by the time this body builds the
    // scene.
    HeadFactoryWorkshop() { kit.Build(); }

    // Searches again on every call instead of keeping a pointer, so the helpers below also work on
    // the workshop of the scene that follows a restart.
    FoodWorkshop* workshop() const { return eng::FindObjectOfType<FoodWorkshop>(true); }
    // Built takes both signs together: the finished model is on and the lock mask is off. A
    // missing workshop or model counts as not built.
    bool Built() const {
        const FoodWorkshop* w = workshop();
        return w && w->normal && w->normal->activeSelf() && !w->lockMask->activeSelf();
    }
    // The countdown is looked up by the workshop's build canvas, so this is true only while the
    // manager holds an entry for this very building.
    bool Counting() const {
        const FoodWorkshop* w = workshop();
        const UnlockBuidingManager* countdowns = GameSceneManager::Instance()->unlockBuidingManager.get();
        return w && w->buildCanvasTrans && countdowns->Find(w->buildCanvasTrans.get()) != nullptr;
    }
    // The fallback of -1 keeps "never stored" apart from a stored 0, which the tests below expect
    // during construction.
    int UnlockTag() const { return DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Workshop, 9981), -1); }
    float Money() const { return kit.main()->GetCurResources(ResourcesType::Money); }
    // Buys through the office panel, so the price, the tag and the countdown all come from the
    // game's own purchase path.
    void BuyCard() { UpgradePanel::Instance()->officePanel->UnlockBuilding(BAreaType::Workshop, 9981); }

    hfkit::HeadFactoryKit kit{{.money = 3000000.0f}};
};

TEST(FoodWorkshopConstruction,
     TheCardStartsTheCountdownWhichARestartResumesUnbuiltEvenWithinItsFirstTenthOfASecond) {
    // The two runs lie on either side of the first 0.1 s: one restarts straight after the
    // purchase, the other half a second into the countdown.
    for (const double killedAfter : {0.0, 0.5}) {
        SCOPED_TRACE(killedAfter);
        HeadFactoryWorkshop site;
        ASSERT_NE(site.workshop(), nullptr);
        EXPECT_FALSE(site.Built());
        EXPECT_FALSE(FoodWorkshop::IsConstructing());
        const float before = site.Money();
        site.BuyCard();
        EXPECT_FLOAT_EQ(before - site.Money(), 2000000.0f);
        EXPECT_TRUE(FoodWorkshop::IsConstructing());
        EXPECT_TRUE(site.Counting());
        EXPECT_FALSE(site.Built());
        EXPECT_FALSE(site.workshop()->boxCollider->enabled());
        site.kit.RunSeconds(killedAfter);
        // The purchase leaves the tag at 1 and the running construction turns it to 0 after a
        // tenth of a second. So in the first run the restart meets a tag of 1 with the workshop
        // still unbuilt, the case where the tag alone would be misleading.
        EXPECT_EQ(site.UnlockTag(), killedAfter > 0.1 ? 0 : 1);

        // No save is requested first, so what is found afterwards must have been stored by the
        // purchase itself.
        site.kit.Restart(hfkit::SaveFirst::No);
        EXPECT_TRUE(FoodWorkshop::IsConstructing());
        EXPECT_FALSE(site.Built()) << "the unbuilt workshop shows while the countdown runs";
        EXPECT_TRUE(site.Counting());
        EXPECT_TRUE(UIUnlockItem::IsBought(BAreaType::Workshop, 9981)) << "the card is not sold twice";
        site.BuyCard();
        // Compared with the money before the first purchase, so one check covers both that the
        // payment survived the restart and that the second tap cost nothing.
        EXPECT_FLOAT_EQ(before - site.Money(), 2000000.0f);
        site.kit.RunSeconds(0.5);
        // Half a second after the restart the tag is 0 in both runs, so the run that was cut short
        // has caught up with the other.
        EXPECT_EQ(site.UnlockTag(), 0);

        // The countdown's half hour passes while the game is away.
        site.kit.Restart(hfkit::SaveFirst::Yes, 1900.0);
        // 1900 s away is 100 s more than the 1800 s countdown. The two seconds let the loaded
        // scene notice that it has run out and finish the building.
        site.kit.RunSeconds(2.0);
        EXPECT_TRUE(site.Built());
        EXPECT_FALSE(FoodWorkshop::IsConstructing());
        EXPECT_FALSE(site.Counting());
        EXPECT_EQ(site.UnlockTag(), 1);
        // One more restart without a save shows that the finished state was stored when the
        // construction ended, not just shown.
        site.kit.Restart(hfkit::SaveFirst::No);
        EXPECT_TRUE(site.Built());
    }
}

}  // namespace
