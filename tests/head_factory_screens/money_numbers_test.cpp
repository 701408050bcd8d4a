// The Head Factory's floating money numbers and the marks that remove themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/scene_ui_number.h"
#include "engine/core/core.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "framework/game_object_pool.h"
#include "head_factory_screens/jiaqian.h"
#include "head_factory_screens/qiantanchu.h"
#include "head_factory_screens/ui_weiyi.h"
#include "screens/world_screen_fixture.h"

namespace {

// Checks the floating numbers by searching the scene for live SceneUINumber objects and comparing
// their texts, and the self-removing marks by watching references to them. The fixture's tests run
// in the loaded play scene, where the spawner and its pool exist; the plain tests build a bare
// harness with only the objects they need.
class MoneyNumbersTest : public screens_test::WorldScreenTest {
protected:
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (SceneUINumber* number : eng::FindObjectsOfType<SceneUINumber>())
            if (number->txtNumber) texts.push_back(number->txtNumber->text());
        // Sorted so that the comparison does not depend on the order of the search; "+2K" comes
        // before "+5" because '2' sorts before '5'.
        std::sort(texts.begin(), texts.end());
        return texts;
    }
};

TEST_F(MoneyNumbersTest, EachAmountShowsItsPlusSignedNumberAtTheSpawnerForThreeSeconds) {
    Load(scenes::kPlayScene01);
    qiantanchu* spawner = eng::FindObjectOfType<qiantanchu>();
    ASSERT_NE(spawner, nullptr);
    h.StepSeconds(4.0);  // numbers of the scene's start are gone
    ASSERT_TRUE(Shown().empty());

    struct Case {
        float amount;
        const char* text;
    };
    // 1000 is where the K suffix begins, with the fraction dropped when it is zero, and 0.9 shows
    // that amounts are cut down, not rounded up to 1.
    for (const Case& c :
         {Case{1500.0f, "+1.5K"}, Case{1000.0f, "+1K"}, Case{999.0f, "+999"}, Case{0.9f, "+0"}}) {
        SCOPED_TRACE(c.text);
        spawner->jiage = c.amount;
        spawner->shengcheng();
        EXPECT_EQ(Shown(), std::vector<std::string>{c.text});
        h.StepSeconds(3.1);
        EXPECT_TRUE(Shown().empty());
    }

    // Two in one frame: two numbers at the same place, each back in the pool after its own 3 s.
    spawner->jiage = 5.0f;
    spawner->shengcheng();
    // This overload takes its amount as an argument, so it shows 2000 while jiage still holds 5.
    spawner->shengcheng(2000, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+2K", "+5"}));
    for (SceneUINumber* number : eng::FindObjectsOfType<SceneUINumber>())
        EXPECT_EQ(number->transform()->position(), spawner->transform()->position());
    // 2.9 s and then 3.1 s in total bracket the 3 s lifetime from both sides.
    h.StepSeconds(2.9);
    EXPECT_EQ(Shown().size(), 2u);
    h.StepSeconds(0.2);
    EXPECT_TRUE(Shown().empty());
}

TEST(MoneyNumbers, WithoutItsTemplateInThePoolNothingIsShown) {
    eng::testing::Harness h;
    // The pool manager is a singleton that outlives a harness, so a template registered by an
    // earlier test could otherwise still serve this one.
    GameObjectPoolMgr::instance()->Destroy();  // no pools from an earlier scene
    qiantanchu* spawner = h.Add<qiantanchu>("qiantanchu");
    h.Step();
    spawner->jiage = 10.0f;
    spawner->shengcheng();
    h.Step();
    EXPECT_TRUE(eng::FindObjectsOfType<SceneUINumber>(true).empty());
}

TEST(MoneyMarks, AMarkGoesAfterTwoSecondsAndAFlyingMarkWhenItReachesItsTarget) {
    eng::testing::Harness h;
    jiaqian* mark = h.Add<jiaqian>("jiaqian");
    eng::GameObject* target = h.CreateObject("Target");
    target->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    UIweiyi* flying = nullptr;
    h.Build([&] {
        flying = h.Add<UIweiyi>("UIweiyi");
        flying->mubiao = target;
    });
    // A Ref turns false once its object is destroyed, whereas the raw pointers would dangle; after
    // the removals only the Refs may be tested.
    eng::Ref<jiaqian> markRef = mark;
    eng::Ref<UIweiyi> flyingRef = flying;
    h.StepSeconds(0.5);
    ASSERT_TRUE(flyingRef);
    EXPECT_GT(flying->transform()->position().x, 0.0f);
    // At 1.1 s the flying mark has arrived while the plain one is still within its 2 s; the last
    // step brings the total to 2.1 s.
    h.StepSeconds(0.6);
    EXPECT_FALSE(flyingRef);
    EXPECT_TRUE(markRef);
    h.StepSeconds(1.0);
    EXPECT_FALSE(markRef);
}

}  // namespace
