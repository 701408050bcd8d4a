// The Head Factory unit base: speed factors of the pickup and the tap, the tap's trails and timers, the
// bubble over the anchor; and the child-point path.

#include <gtest/gtest.h>

#include "economy/area_scene_components.h"
#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"
#include "head_factory/actor_base.h"
#include "head_factory/c_path.h"
#include "head_factory_screens/shuiji.h"

namespace {

// Builds a unit in a test harness, calls its methods and compares its fields and the scene's
// objects with worked-out figures. The fixture registers small trail and emoji templates and hands
// them to the scene manager, which must happen before a test taps the unit or shows its bubble.
// Time passes only when a test steps the harness, so the delays are exact sums of steps. The path
// test at the end builds its own harness and shares nothing with the fixture.
class Unit : public ::testing::Test {
protected:
    Unit() {
        eng::Templates::Register("Test/Trail", [] { return eng::GameObject::Create("Trail"); });
        eng::Templates::Register("Test/Emoji", [] {
            // The picture must sit exactly two levels down, as the first child of the first child,
            // because Picture() walks that way to find it.
            eng::GameObject* frame = eng::ui::CreateObject("Emoji");
            eng::GameObject* inner = eng::ui::CreateObject("Frame", frame->transform());
            eng::ui::CreateObject("content", inner->transform())->AddComponent<eng::Image>();
            return frame;
        });
        h.Build([&] {
            unit = h.Add<ActorBase>("Unit");
            anchor = h.CreateObject("Anchor", unit->transform())->transform();
            anchor->SetLocalPosition({0.0f, 1.0f, 0.0f});
            unit->emojiTrans = anchor;
            emojis = h.Add<EmojiManager>("Emojis");
            emojis->emojiFrame = eng::Templates::Find("Test/Emoji");
            // A bubble type picks its entry by position. Each picture fills two neighbouring
            // entries, so needShelf and soakingFull must fall in different halves for a change to
            // show.
            emojis->sprites = {&happy, &happy, &angry, &angry};
        });
        GameSceneManager* scene = GameSceneManager::Instance();
        scene->trailObj = eng::Templates::Find("Test/Trail");
        scene->emojiManager = emojis;
    }

    // Counts root objects only, so a trail parented under another object would be missed.
    int Trails() {
        int count = 0;
        for (eng::GameObject* root : h.scene().GetRootGameObjects())
            if (root->name() == "Trail") ++count;
        return count;
    }
    // Valid only after ShowEmoji has made the bubble; before that there is no object to walk.
    const eng::Sprite* Picture() const {
        return unit->emoji->transform()
            ->GetChild(0)
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<eng::Image>()
            ->sprite();
    }

    eng::testing::Harness h;
    ActorBase* unit = nullptr;
    eng::Transform* anchor = nullptr;
    EmojiManager* emojis = nullptr;
    eng::Sprite happy{"happy", {64.0f, 64.0f}, eng::Color(1.0f, 0.9f, 0.2f, 1.0f)};
    eng::Sprite angry{"angry", {64.0f, 64.0f}, eng::Color(1.0f, 0.2f, 0.2f, 1.0f)};
};

TEST_F(Unit, TheSpeedFactorIsOneWithoutAPickupAndThePickupsFactorOnlyWhileItShows) {
    EXPECT_FLOAT_EQ(unit->GetSpeedBuff(), 1.0f) << "no pickup";

    ActorBase* carrier = nullptr;
    shuiji* pickup = nullptr;
    h.Build([&] {
        carrier = h.Add<ActorBase>("Carrier");
        // The pickup joins in the same build as its carrier, since the unit looks for it on
        // waking.
        pickup = h.Add<shuiji>("Pickup", h.CreateObject("Body", carrier->transform())->transform());
    });
    ASSERT_EQ(carrier->speedBuff.get(), pickup) << "found among the children when the unit woke";
    h.Step();
    EXPECT_FALSE(pickup->gameObject()->activeSelf()) << "a pickup hides itself at its start";
    EXPECT_FLOAT_EQ(carrier->GetSpeedBuff(), 1.0f);
    pickup->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(carrier->GetSpeedBuff(), 2.0f);
}

TEST_F(Unit, ASecondTapThreeSecondsLaterIsEndedByTheFirstTimerAndEachTrailGoesFiveSecondsAfterItsTap) {
    unit->SpeedFast();
    EXPECT_FLOAT_EQ(unit->clickSpeedAdd, 1.5f);
    h.StepSeconds(3.0);
    unit->SpeedFast();
    EXPECT_EQ(Trails(), 2);
    // 3.0 + 2.05 = 5.05 s: the first tap's timer has run out and drops the factor to 1, though the
    // second tap is only 2.05 s old. The first trail goes, the second stays.
    h.StepSeconds(2.05);
    EXPECT_FLOAT_EQ(unit->clickSpeedAdd, 1.0f) << "5 s after the first tap";
    EXPECT_EQ(Trails(), 1);
    // Now at 7.95 s, the second trail is 4.95 s old and must still be there; the next 0.1 s takes
    // it past 5.
    h.StepSeconds(2.9);
    EXPECT_EQ(Trails(), 1);
    h.StepSeconds(0.1);
    EXPECT_EQ(Trails(), 0) << "5 s after the second tap";
    EXPECT_FLOAT_EQ(unit->clickSpeedAdd, 1.0f);
}

TEST_F(Unit, TheBubbleFloatsOverTheAnchorMovesOnlyWhenShownAgainAndChangesItsPictureOnlyForANewType) {
    unit->ShowEmoji(EmojiType::needShelf);
    ASSERT_TRUE(unit->emoji);
    eng::GameObject* bubble = unit->emoji.get();
    // The anchor stands 1 above the unit, so 0 + 1 + 2 gives a height of 3.
    EXPECT_EQ(bubble->transform()->position(), eng::Vector3(0.0f, 3.0f, 0.0f)) << "2 above the anchor";

    // Shown again while active: neither moved nor redrawn.
    unit->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    // An emptied reference serves as a probe: it stays empty unless ShowEmoji looks the picture up
    // again.
    unit->emojiImage.reset();
    unit->ShowEmoji(EmojiType::needShelf);
    EXPECT_EQ(bubble->transform()->position(), eng::Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_FALSE(unit->emojiImage) << "the picture was not looked up";

    // Hidden, then the same type: back above the anchor's current place, the picture untouched.
    unit->HideEmoji();
    EXPECT_FALSE(bubble->activeSelf());
    unit->ShowEmoji(EmojiType::needShelf);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(bubble->transform()->position(), eng::Vector3(5.0f, 3.0f, 0.0f));
    EXPECT_FALSE(unit->emojiImage);

    // A new type switches the picture to that entry of the manager's list.
    const EmojiType type = EmojiType::soakingFull;
    unit->ShowEmoji(type);
    EXPECT_EQ(unit->emojiType, type);
    EXPECT_EQ(Picture(), &angry);

    // The bubble does not follow the unit by itself; the explicit call brings it to the anchor's
    // new place while it is still showing.
    unit->transform()->SetPosition({7.0f, 0.0f, 0.0f});
    unit->SetEmojiPostion();
    EXPECT_EQ(bubble->transform()->position(), eng::Vector3(7.0f, 3.0f, 0.0f));
}

TEST(CPath, APathHoldsTheChildPointsInOrderAtTheComponentsSpeedAndAnEmptyOneCannotMove) {
    eng::testing::Harness h;
    CPath* route = h.Add<CPath>("Route");
    route->speed = 3.0f;
    // With no children yet, the path comes out empty; the second call below must pick up the
    // points added since.
    route->AddPath();
    EXPECT_FALSE(route->movePath.CanMove());

    eng::Transform* a = h.CreateObject("A", route->transform())->transform();
    eng::Transform* b = h.CreateObject("B", route->transform())->transform();
    route->AddPath();
    ASSERT_EQ(route->movePath.path.size(), 2u);
    EXPECT_EQ(route->movePath.path[0].get(), a);
    EXPECT_EQ(route->movePath.path[1].get(), b);
    EXPECT_FLOAT_EQ(route->movePath.speed, 3.0f);
    EXPECT_TRUE(route->movePath.CanMove());
}

}  // namespace
