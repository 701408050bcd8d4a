// The New Factory unit base: the speed model (base x level x buff x tap; turning without the tap), the tap
// speed-up and its trails, the buff event, the emoji bubble and the registry.

#include <gtest/gtest.h>

#include "economy/area_scene_components.h"
#include "economy/economy_fixture.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/speed_buff.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"
#include "framework/actor.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

namespace {

using economy_test::World;

constexpr const char* kTrail = "Test/Trail";

// A world with a unit and its buff bubble, the trail template and the emoji bubbles.
class Units {
public:
    Units() : world(101, false) {
        // Both templates must be registered before the Find calls below look them up by name.
        eng::Templates::Register(kTrail, [] { return eng::GameObject::Create("Trail"); });
        eng::Templates::Register("Test/Emoji", [] {
            eng::GameObject* frame = eng::ui::CreateObject("Emoji");
            eng::ui::CreateObject("content", frame->transform())->AddComponent<eng::Image>();
            return frame;
        });
        world.harness.Build([&] {
            unit = world.harness.Add<Actor>("Unit");
            unit->actorAnima = unit->gameObject()->AddComponent<eng::Animator>();
            world.harness.Add<SpeedBuff>("Buff", unit->transform());
            emojis = world.harness.Add<EmojiManager>("Emojis");
            emojis->emojiFrame = eng::Templates::Find("Test/Emoji");
            // Two slots share one sprite and the last has the other, so a test can tell by address
            // which one a type picked.
            emojis->sprites = {&happy, &happy, &angry};
        });
        GameSceneManager* scene = GameSceneManager::Instance();
        scene->trailObj = eng::Templates::Find(kTrail);
        scene->emojiManager = emojis;
        // These numbers go into the shared config before the world starts, so the speeds expected
        // in the tests can be worked out from them alone.
        SceneVehicleConfig& speeds = DataMgr::gd()->sceneVehicleConfig;
        speeds.MilkCarMoveSpeed = 6.0f;
        speeds.MilkCarRotateSpeed = 90.0f;
        speeds.autoForkliftMoveSpeed = 4.0f;
        speeds.autoForkliftRotateSpeed = 120.0f;
        world.Start();
    }

    // Counts the root objects of the active scene by name, so it relies on trails being spawned
    // without a parent and keeping the name the template gives them.
    int Trails() const {
        int count = 0;
        for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->name() == "Trail") ++count;
        return count;
    }

    World world;
    Actor* unit = nullptr;
    EmojiManager* emojis = nullptr;
    eng::Sprite happy{"happy", {64.0f, 64.0f}, eng::Color(1.0f, 0.9f, 0.2f, 1.0f)};
    eng::Sprite angry{"angry", {64.0f, 64.0f}, eng::Color(1.0f, 0.2f, 0.2f, 1.0f)};
};

TEST(Actor, TheSpeedsAreBaseTimesLevelTimesBuffAndTheTapSpeedsUpMovingButNotTurning) {
    struct Case {
        SpeedType type;
        float level;
        bool buff;
        bool tapped;
        float move;
        float turn;
        float animator;
    };
    // A milk car at level 2 moves 6 x 2 = 12 and turns 90 x 2 = 180, and the buff doubles both. A
    // forklift at 1.5 with buff and tap moves 4 x 1.5 x 2 x 1.5 = 18 but turns 120 x 1.5 x 2 =
    // 360, without the tap. The animator gets level times buff: 1.5 x 2 = 3.
    const Case cases[] = {
        {SpeedType::None, 1.0f, false, false, 10.0f, 200.0f, 1.0f},  // the unit's own 10 and 200
        {SpeedType::MilkCar, 2.0f, false, false, 12.0f, 180.0f, 2.0f},
        {SpeedType::MilkCar, 2.0f, true, false, 24.0f, 360.0f, 4.0f},
        {SpeedType::AutoForklift, 1.5f, true, true, 18.0f, 360.0f, 3.0f},
        {SpeedType::AutoForklift, 1.0f, false, true, 6.0f, 120.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.type));
        // A new scene for each row keeps the buff and the tap of one row out of the next.
        Units scene;
        Actor* unit = scene.unit;
        unit->speedType = c.type;
        unit->StartInit();
        EXPECT_FALSE(unit->speedBuff->gameObject()->activeSelf()) << "found and hidden";
        unit->UpdateSpeed(c.level, false);
        // The buff reaches the unit through the event of the main manager, so the unit must be
        // listening by now, after StartInit().
        scene.world.main->speedbuffAct.Invoke(c.buff);
        if (c.tapped) unit->SpeedFast();
        EXPECT_FLOAT_EQ(unit->moveSpeed, c.move);
        EXPECT_FLOAT_EQ(unit->rotateSpeed, c.turn);
        EXPECT_FLOAT_EQ(unit->actorAnima->speed(), c.animator);
    }
}

TEST(Actor, ASecondTapWithinTwoSecondsMakesASecondTrailAndTheFirstTimerEndsTheSpeedUp) {
    Units scene;
    Actor* unit = scene.unit;
    unit->StartInit();
    unit->UpdateSpeed(1.0f, false);
    unit->SpeedFast();
    scene.world.harness.StepSeconds(1.0);
    unit->SpeedFast();
    EXPECT_EQ(scene.Trails(), 2);
    // 10 x 1.5 = 15: a second tap adds a trail but does not multiply the speed again.
    EXPECT_FLOAT_EQ(unit->moveSpeed, 15.0f);
    // This makes 2.05 s since the first tap but only 1.05 s since the second. The speed-up ends
    // with the first timer, while the second trail stays for its own 2 s.
    scene.world.harness.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(unit->moveSpeed, 10.0f) << "2 s after the first tap";
    EXPECT_EQ(scene.Trails(), 1);
    scene.world.harness.StepSeconds(1.0);
    EXPECT_EQ(scene.Trails(), 0);
}

TEST(Actor, TheBuffEventActsOnlyOnAChangeAndHidesTheBubbleWhenItStarts) {
    Units scene;
    Actor* unit = scene.unit;
    unit->StartInit();
    unit->UpdateSpeed(1.0f, false);
    unit->ShowEmoji(EmojiType::needShelf);
    // The pointer is kept so that the checks below look at this same bubble after it is hidden.
    eng::GameObject* bubble = unit->emoji.get();
    ASSERT_NE(bubble, nullptr);

    scene.world.main->speedbuffAct.Invoke(false);
    EXPECT_TRUE(bubble->activeSelf()) << "the value it already has changes nothing";
    scene.world.main->speedbuffAct.Invoke(true);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_TRUE(unit->speedBuff->gameObject()->activeSelf());
    // The buff doubles the unit's own speed of 10, and the false below brings it back.
    EXPECT_FLOAT_EQ(unit->moveSpeed, 20.0f);
    scene.world.main->speedbuffAct.Invoke(false);
    EXPECT_FALSE(bubble->activeSelf()) << "turning off does not show it again";
    EXPECT_FLOAT_EQ(unit->moveSpeed, 10.0f);
}

TEST(Actor, AHiddenBubbleShowsAgainWithItsSpriteAndANewTypeChangesTheSprite) {
    Units scene;
    Actor* unit = scene.unit;
    unit->ShowEmoji(EmojiType::needShelf);
    // The picture sits on the "content" child of the frame, as the emoji template builds it.
    auto* picture = unit->emoji->transform()->Find("content")->gameObject()->GetComponent<eng::Image>();
    EXPECT_EQ(picture->sprite(), &scene.happy);
    // The bubble floats 2 units above the unit.
    EXPECT_NEAR(unit->emoji->transform()->position().y, unit->transform()->position().y + 2.0f, 1e-4f);
    unit->HideEmoji();
    // Clearing the sprite by hand is a probe: if showing the same type set the sprite again, the
    // happy one would be back.
    picture->SetSprite(nullptr);
    unit->ShowEmoji(EmojiType::needShelf);
    EXPECT_TRUE(unit->emoji->activeSelf());
    EXPECT_EQ(picture->sprite(), nullptr) << "the same type keeps the sprite it has";
    unit->ShowEmoji(EmojiType::soakingFull);
    EXPECT_EQ(picture->sprite(), &scene.angry);
}

TEST(Actor, TheRegistryDropsAtMostOneVanishedUnitAFrame) {
    Units scene;
    ActorMgr* registry = ActorMgr::Instance();
    std::vector<Actor*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(scene.world.harness.Add<Actor>("Gone"));
        registry->AddNewActor(units.back());
    }
    // Adding a unit a second time must not make a second entry, so the size stays 3.
    registry->AddNewActor(units.front());
    EXPECT_EQ(registry->m_lstActor.size(), 3u);
    // Destroy leaves the units in place until the end of the frame, so the registry still has
    // three entries to drop afterwards.
    for (Actor* unit : units) eng::Destroy(unit->gameObject());
    // Gone at the end of this frame, and one a frame from the next.
    scene.world.harness.Step(2);
    EXPECT_EQ(registry->m_lstActor.size(), 2u);
    // Two more frames take the two entries that are left, one each.
    scene.world.harness.Step(2);
    EXPECT_TRUE(registry->m_lstActor.empty());
}

}  // namespace
