// Rewards and the icons' flight to the counters: the amount reaches the wallet at once, the icons are its
// display, and a scene that ends during the flight loses nothing.

#include <gtest/gtest.h>

#include <string>

#include "economy/economy_fixture.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/ui.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "scenes/effect_templates.h"

namespace {

using economy_test::World;

// A world whose controller has the interface root and the icon templates.
class FlyWorld {
public:
    // The templates, the canvas and the interface root are all in place before the first frame
    // runs. The dairy area is left out, as the flights do not need it.
    explicit FlyWorld(int worldId = 101) : world(worldId, false) {
        scenes::RegisterEffectTemplates();
        world.harness.Build([&] { root = eng::ui::CreateCanvas("Canvas")->transform(); });
        world.main->uiRoot = root;
        world.Start();
    }

    // Icons of that pool's template now showing under the interface root.
    int Icons(const std::string& name) const {
        int count = 0;
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            eng::GameObject* child = root->GetChild(i)->gameObject();
            // Inactive children are skipped, so an icon that has been switched off does not count
            // as showing.
            if (child->activeSelf() && child->name() == name) ++count;
        }
        return count;
    }

    World world;
    eng::Transform* root = nullptr;
};

class StarProgress : public IEventListener {
public:
    bool HandleEvent(uint32_t key, const EventParams& paramList) override {
        (void)key;
        (void)paramList;
        ++heard;
        return true;
    }
    int heard = 0;
};

TEST(FlyIn, ARewardOfMoneyFliesATenthOfItsValueInIconsBetweenFiveAndTwentyAndIsCreditedAtOnce) {
    struct Case {
        float value;
        int icons;
    };
    // A tenth of 30 is 3, raised to the minimum of 5; a tenth of 120 is 12, used as it is; a tenth
    // of 1000 is 100, cut to 20.
    for (const Case c : {Case{30.0f, 5}, Case{120.0f, 12}, Case{1000.0f, 20}}) {
        SCOPED_TRACE(c.value);
        FlyWorld scene;
        const float before = scene.world.main->Money();
        scene.world.main->GetRewards(ResourcesType::Money, c.value, "test_reward");
        EXPECT_FLOAT_EQ(scene.world.main->Money(), before + c.value)
            << "in the wallet before the icons arrive";
        EXPECT_EQ(scene.Icons("FlyMoney_Pink"), c.icons);
    }
}

TEST(FlyIn, TheIconsSpreadThenTravelAndGoBackToTheirPoolAfterNineTenthsOfASecond) {
    FlyWorld scene(1);
    // The amount and the icon count are separate arguments: 50 coins are granted, shown by 7
    // icons.
    scene.world.main->AddFLyRescoure(50.0f, 7.9f, {375.0f, 667.0f, 0.0f}, ResourcesType::Coin, "test");
    // The count is truncated; the Head Factory's pools.
    EXPECT_EQ(scene.Icons("FlyCoin"), 7);
    // End of this frame, 0.3 s of spreading and 0.6 s of travel.
    scene.world.harness.StepSeconds(0.85);
    // At 0.85 seconds the icons are still short of the 0.9 their flight takes. The next step
    // brings the total to 0.95, just past it.
    EXPECT_EQ(scene.Icons("FlyCoin"), 7);
    scene.world.harness.StepSeconds(0.1);
    EXPECT_EQ(scene.Icons("FlyCoin"), 0);

    // At most 20; none still credits at once.
    scene.world.main->AddFLyRescoure(1.0f, 500.0f, {}, ResourcesType::Diamond);
    EXPECT_EQ(scene.Icons("FlyDiamond"), 20);
    const float coins = scene.world.main->Coin();
    scene.world.main->AddFLyRescoure(3.0f, 0.0f, {}, ResourcesType::Coin);
    // An icon count of zero skips the display but not the credit.
    EXPECT_FLOAT_EQ(scene.world.main->Coin(), coins + 3.0f);
    EXPECT_EQ(scene.Icons("FlyCoin"), 0);
}

TEST(FlyIn, ARewardWhoseSceneEndsDuringTheFlightIsKept) {
    FlyWorld scene(101);
    const float before = scene.world.main->Money();
    scene.world.main->GetRewards(ResourcesType::Money, 500.0f, "mission");
    // Still within the 0.3 seconds of spreading, so no icon has arrived when the scene ends.
    scene.world.harness.StepSeconds(0.2);
    scene.world.Travel(1);
    // Money is compared in the world that earned it, so the test returns there. Each travel
    // replaces the controller, so the amount read below comes from what was saved, not from the
    // old object.
    scene.world.Travel(101);
    EXPECT_FLOAT_EQ(scene.world.main->Money(), before + 500.0f);
}

TEST(FlyIn, TheStarFliesOneIconFromWhereItStartsAndTheStarBarHearsOnArrival) {
    FlyWorld scene;
    StarProgress bar;
    // The listener is a local registered by address, so it must be detached before the test
    // returns.
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::UpdateStarProgress, &bar);
    scene.world.main->UpdateAddStarSum({100.0f, 200.0f, 0.0f}, 42.0f);
    // One icon, though the star sum passed is 42: the amount does not set the count here.
    ASSERT_EQ(scene.Icons("FlyStar"), 1);
    scene.world.harness.StepSeconds(0.3);
    // At 0.3 seconds the star is still on its way, and the bar must not have been told yet.
    EXPECT_EQ(bar.heard, 0);
    scene.world.harness.StepSeconds(0.5);
    EXPECT_EQ(scene.Icons("FlyStar"), 0);
    EXPECT_EQ(bar.heard, 1);
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::UpdateStarProgress, &bar);
}

TEST(FlyIn, OnlyTheSixCurrenciesFlyAndAnotherKindGrantsNothing) {
    FlyWorld scene;
    const float money = scene.world.main->Money();
    scene.world.main->GetRewards(ResourcesType::RareCard, 5.0f);
    // The kind is refused by the direct call as well, not only by the reward call above.
    scene.world.main->AddFLyRescoure(5.0f, 5.0f, {}, ResourcesType::Achievement);
    EXPECT_FLOAT_EQ(scene.world.main->Money(), money);
    EXPECT_FLOAT_EQ(scene.world.main->Achievement(), 0.0f);
}

}  // namespace
