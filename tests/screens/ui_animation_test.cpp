/*
 * Plays UIAnimation forwards and backwards on a bare widget and checks where its position, scale,
 * alpha or colour stands after a given time. A curve turns elapsed time into a factor, and the
 * factor places the value between a start and a target, beyond the target when it exceeds 1. Make
 * returns an inactive object; a test adjusts the fields and then activates it, which starts the
 * run unless enable was set to false.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "screens/ui_animation.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

// 0 at 0 s, 1.2 at 0.25 s, 1 at 0.5 s: an overshoot that settles on the target.
eng::AnimationCurve Overshoot() {
    return eng::AnimationCurve({{0.0f, 0.0f}, {0.25f, 1.2f}, {0.5f, 1.0f}});
}

class UIAnimationTest : public ScreenTest {
protected:
    // Built inactive so that the fields are set before its first enabling.
    UIAnimation* Make(AnimationType type, eng::AnimationCurve curve,
                      AnimationMoveType move = AnimationMoveType::Clamp) {
        UIAnimation* anim = nullptr;
        h.Build([&] {
            eng::GameObject* go = Widget("Marker", {}, {100.0f, 100.0f});
            go->AddComponent<eng::Image>();
            // Has to come before the component is added: on an active object it would be enabled
            // at once, with its fields still at their defaults.
            go->SetActive(false);
            anim = go->AddComponent<UIAnimation>();
            anim->animationType = type;
            anim->animationMoveType = move;
            anim->animationCurveShow = std::move(curve);
            anim->initialV3 = {10.0f, 0.0f, 0.0f};
            anim->targetV3 = {20.0f, 0.0f, 0.0f};
        });
        return anim;
    }
    static float X(UIAnimation* a) { return a->transform()->localPosition().x; }
};

TEST_F(UIAnimationTest, PlaysOnEnableOvershootingAlongTheLineAndEndsAtItsLastKey) {
    UIAnimation* anim = Make(AnimationType::LocalPositon, Overshoot());
    anim->gameObject()->SetActive(true);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        h.Step();
        highest = std::max(highest, X(anim));
    }
    // 10 + 1.2 * (20 - 10) = 22. The tolerance covers a frame that does not land exactly on the
    // key at 0.25 s.
    EXPECT_NEAR(highest, 22.0f, 0.05f);  // 20 % of the distance past the target
    EXPECT_FLOAT_EQ(X(anim), 20.0f);

    // The run is over after the last key: nothing moves the object back.
    anim->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    h.Step(5);
    EXPECT_FLOAT_EQ(X(anim), 0.0f);
}

TEST_F(UIAnimationTest, ALoopingCurveKeepsPlaying) {
    UIAnimation* anim = Make(AnimationType::LocalScale, eng::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f),
                             AnimationMoveType::Loop);
    anim->initialV3 = {1.0f, 1.0f, 1.0f};
    anim->targetV3 = {2.0f, 2.0f, 2.0f};
    anim->gameObject()->SetActive(true);
    // 10.2 s is 20 rounds of 0.5 s and 0.2 s more, so the factor is about 0.4 and the scale about
    // 1.4. Another 0.2 s brings it to about 1.8, which shows that the curve is still running.
    h.StepSeconds(10.2);
    const float scale = anim->transform()->localScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LT(scale, 2.0f);
    h.StepSeconds(0.2);
    EXPECT_NE(anim->transform()->localScale().x, scale);
}

TEST_F(UIAnimationTest, BackwardsEndsAtTheStartValueAndHidesTheObject) {
    UIAnimation* anim = Make(AnimationType::Position, Overshoot());
    // Keeps the activation from playing the curve forwards, so the backward run is the one being
    // tested.
    anim->enable = false;
    anim->gameObject()->SetActive(true);
    anim->InvertedUIAnimation();
    // The curve lasts 0.5 s, so after 0.3 s the object must still be there, and after 0.6 s it
    // must be hidden.
    h.StepSeconds(0.3);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    h.StepSeconds(0.3);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    // The start value itself, not the start value added twice.
    EXPECT_FLOAT_EQ(anim->transform()->position().x, 10.0f);
}

TEST_F(UIAnimationTest, BackwardsRefusesLoopingCurvesAndCurvesOfOneKey) {
    UIAnimation* pingPong = Make(AnimationType::LocalPositon, Overshoot(), AnimationMoveType::PingPong);
    pingPong->enable = false;
    pingPong->gameObject()->SetActive(true);
    pingPong->InvertedUIAnimation();
    EXPECT_TRUE(h.log().Contains("AnimationType类型不对"));

    // With a single key the first and last times are the same, so there is no length to play back.
    UIAnimation* single = Make(AnimationType::LocalPositon, eng::AnimationCurve({{0.0f, 1.0f}}));
    single->enable = false;
    single->gameObject()->SetActive(true);
    single->InvertedUIAnimation();
    EXPECT_TRUE(h.log().Contains("时间过短"));
    // A backward run that had started would have hidden its object by now.
    h.StepSeconds(1.0);
    EXPECT_TRUE(pingPong->gameObject()->activeSelf());
    EXPECT_TRUE(single->gameObject()->activeSelf());
}

TEST_F(UIAnimationTest, AlphaAndColourUseTheClampedValue) {
    UIAnimation* fade = Make(AnimationType::Alpha, Overshoot());
    fade->initialAlpha = 0.2f;
    fade->targetAlpha = 0.6f;
    fade->gameObject()->SetActive(true);
    h.StepSeconds(0.25);
    // Unclamped, the alpha would be 0.2 + 1.2 * 0.4 = 0.68.
    EXPECT_NEAR(fade->GetComponent<eng::Image>()->color().a, 0.6f, 1e-5f);  // 1.2 clamps to 1

    UIAnimation* tint = Make(AnimationType::Color, eng::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    tint->startColor = eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
    tint->endColor = eng::Color(0.0f, 0.0f, 1.0f, 1.0f);
    tint->gameObject()->SetActive(true);
    h.StepSeconds(1.0);
    EXPECT_TRUE(eng::Color::Exact(tint->GetComponent<eng::Image>()->color(), tint->endColor));
}

TEST_F(UIAnimationTest, ShowAnimationWaitsItsDelayAndSchedulesNothingOnAnInactiveObject) {
    UIAnimation* anim = Make(AnimationType::LocalPositon, Overshoot());
    anim->enable = false;
    anim->ShowAnimation(0.0f);  // inactive: nothing
    anim->gameObject()->SetActive(true);
    h.StepSeconds(1.0);
    // The widget was placed at x = 0, so a run started by the earlier call would have moved it
    // towards 20.
    EXPECT_FLOAT_EQ(X(anim), 0.0f);

    anim->SetAnimationCurve(Overshoot(), AnimationType::LocalPositon, {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f},
                            true, 0.5f);
    h.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(X(anim), 0.0f);
    // 1.15 s in all, past the delay of 0.5 s and the curve's 0.5 s.
    h.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(X(anim), 5.0f);
}

}  // namespace
