/*
 * Checks the shortcuts that move, rotate, aim and scale a transform, and how they behave inside a
 * running engine. Each test builds its own Harness, creates objects in it, starts tweens with the
 * DO functions and steps frames before reading the results back. The tweens go through the manager
 * behind DOTween, whose settings start afresh with a new engine. End values are mostly read a
 * little after the nominal duration, when the tween is already over.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/tween/dotween.h"

namespace eng {
namespace {

using testing::Harness;

// Comparing axis by axis makes a failure show which component is off; the tolerance takes up
// rounding.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Yaw in (-180, 180].
float Yaw(const Transform* t) {
    // A turn of -10 degrees may be reported as 350. The shortest difference from 0 brings it back
    // to -10, so checks work across the zero mark.
    return Mathf::DeltaAngle(0.0f, t->eulerAngles().y);
}

TEST(TransformTweens, MovesInWorldAndLocalSpaceAndOneAxis) {
    Harness h;
    GameObject* parent = h.CreateObject("parent");
    // The offset makes the two spaces give different numbers: world (0, 4, 0) is local (-10, 4,
    // 0), and local (0, 0, 2) is world (10, 0, 2).
    parent->transform()->SetPosition({10, 0, 0});
    Transform* inWorld = h.CreateObject("world", parent->transform())->transform();
    Transform* inLocal = h.CreateObject("local", parent->transform())->transform();
    Transform* lone = h.CreateObject("lone")->transform();
    lone->SetPosition({1, 2, 3});

    DOMove(inWorld, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    DOLocalMove(inLocal, {0, 0, 2}, 1.0f).SetEase(Ease::Linear);
    // Only y is driven: from 2 to 8 it is 5 halfway, while x and z keep 1 and 3.
    DOMoveY(lone, 8.0f, 1.0f).SetEase(Ease::Linear);
    h.StepSeconds(0.5);
    ExpectNear(lone->position(), {1, 5, 3});
    h.StepSeconds(0.6);
    ExpectNear(inWorld->position(), {0, 4, 0});
    ExpectNear(inWorld->localPosition(), {-10, 4, 0});
    ExpectNear(inLocal->position(), {10, 0, 2});
    ExpectNear(lone->position(), {1, 8, 3});
    // Finished tweens leave the manager, so after 1.1 s none of the three is counted.
    EXPECT_EQ(DOTween::Manager().ActiveCount(), 0);
}

TEST(TransformTweens, RotatesTheShortWayAndBySpeed) {
    Harness h;
    Transform* t = h.CreateObject("turner")->transform();
    // From 350 to 10 is 20 degrees by way of 0, so halfway the yaw is 0. Blending the plain
    // numbers would give 180 there.
    t->SetEulerAngles({0, 350, 0});
    DORotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    h.StepSeconds(0.5);
    EXPECT_NEAR(Yaw(t), 0.0f, 0.05f) << "through 0, not back through 180";
    h.StepSeconds(0.6);
    EXPECT_NEAR(Yaw(t), 10.0f, 0.05f);

    // 90 degrees at 45 degrees per second.
    Tween bySpeed = DOLocalRotate(t, {0, 100, 0}, 45.0f).SetSpeedBased().SetEase(Ease::Linear);
    // One step is needed because a duration based on speed is worked out when the tween starts:
    // from 10 to 100 is 90 degrees, which takes 2 s.
    h.Step();
    EXPECT_NEAR(bySpeed.Duration(), 2.0f, 1e-3f);

    // Relative angles add up: a full turn ends where it began.
    t->SetEulerAngles({0, 0, 0});
    // This tween still has most of its 2 s left and would go on writing the rotation that the next
    // one drives.
    bySpeed.Kill();
    DORotate(t, {0, 360, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    h.StepSeconds(0.5);
    // Half of the full turn lies on the wrap between -180 and 180, where rounding decides the
    // sign, so the sign is dropped.
    EXPECT_NEAR(std::fabs(Yaw(t)), 180.0f, 0.05f);
    h.StepSeconds(0.6);
    EXPECT_NEAR(Yaw(t), 0.0f, 0.05f);
}

TEST(TransformTweens, LooksAtAPointFullyOrAboutTheVerticalOnly) {
    Harness h;
    Transform* full = h.CreateObject("full")->transform();
    Transform* flat = h.CreateObject("flat")->transform();
    flat->SetEulerAngles({10, 0, 0});
    // The point lies as far along x as along z, which makes the yaw 45. With the Y constraint only
    // that yaw is taken over, so the pitch of 10 set above must survive.
    const Vector3 target{5, 5, 5};
    DOLookAt(full, target, 0.5f);
    DOLookAt(flat, target, 0.5f, AxisConstraint::Y);
    h.StepSeconds(0.6);
    ExpectNear(full->forward(), target.normalized());
    EXPECT_NEAR(flat->eulerAngles().x, 10.0f, 0.05f) << "the pitch stays";
    EXPECT_NEAR(Yaw(flat), 45.0f, 0.05f);
}

TEST(TransformTweens, ScalesUniformlyOrByVector) {
    Harness h;
    Transform* a = h.CreateObject("a")->transform();
    Transform* b = h.CreateObject("b")->transform();
    a->SetLocalScale(Vector3::zero);
    // OutBack shoots past 1 before it settles, so the scale is read only after the 0.3 s are over.
    DOScale(a, 1.0f, 0.3f).SetEase(Ease::OutBack);
    DOScale(b, {2, 3, 4}, 0.3f);
    h.StepSeconds(0.4);
    ExpectNear(a->localScale(), Vector3::one);
    ExpectNear(b->localScale(), {2, 3, 4});
}

TEST(TransformTweens, DestroyedTargetDiesSilentlyAndKillFindsTheTransform) {
    Harness h;
    GameObject* doomed = h.CreateObject("doomed");
    GameObject* kept = h.CreateObject("kept");
    std::vector<std::string> calls;
    DOMove(doomed->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    DOMove(kept->transform(), {5, 0, 0}, 1.0f);
    DOScale(kept->transform(), 2.0f, 1.0f);
    h.Step();
    Destroy(doomed);
    h.StepSeconds(2.0);
    // Two seconds would have been enough to complete, so the empty list shows that neither
    // callback ran for the destroyed target.
    EXPECT_TRUE(calls.empty());

    Tween again = DOMove(kept->transform(), {9, 0, 0}, 1.0f);
    EXPECT_TRUE(DOTween::IsTweening(kept->transform()));
    // The earlier move and scale ended during those two seconds, so only the new tween is counted.
    // It is found by its transform without a call to SetTarget.
    EXPECT_EQ(DOKill(kept->transform()), 1);
    EXPECT_FALSE(again.IsActive());

    LogCapture capture;
    // A null transform yields an inactive handle and a warning, so callers may still chain calls
    // on the result.
    EXPECT_FALSE(DOMove(nullptr, Vector3::one, 1.0f).IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing transform"));
}

TEST(TransformTweens, ScaledAndUnscaledTime) {
    Harness h;
    Transform* scaled = h.CreateObject("scaled")->transform();
    Transform* unscaled = h.CreateObject("unscaled")->transform();
    DOMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // At scale 0 the scaled tween stands still, while the one with SetUpdate(true) covers half its
    // way in 0.5 s.
    Time::SetTimeScale(0.0f);
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(scaled->position().x, 0.0f);
    EXPECT_NEAR(unscaled->position().x, 0.5f, 1e-3f);
    // At scale 2 a quarter of a second counts as half a second for the scaled tween, which takes
    // it to 0.5.
    Time::SetTimeScale(2.0f);
    h.StepSeconds(0.25);
    EXPECT_NEAR(scaled->position().x, 0.5f, 1e-3f);
}

// Records where the transform is in Update and LateUpdate.
struct Watcher : Behaviour {
    // Each list gains one entry per frame, so the same index in both belongs to the same frame.
    std::vector<float> inUpdate, inLate;
    void Update() override { inUpdate.push_back(transform()->position().x); }
    void LateUpdate() override { inLate.push_back(transform()->position().x); }
};

TEST(TransformTweens, RunAfterUpdateAndBeforeLateUpdate) {
    Harness h;
    auto* watcher = h.Add<Watcher>("watched");
    h.Step();
    // With no duration the tween finishes in the next frame, and its jump from 0 to 1 marks the
    // point in that frame where tweens run.
    DOMoveX(watcher->transform(), 1.0f, 0.0f);
    h.Step();
    // An ASSERT, because index 1 is read next and must exist.
    ASSERT_EQ(watcher->inUpdate.size(), 2u);
    EXPECT_FLOAT_EQ(watcher->inUpdate[1], 0.0f);
    EXPECT_FLOAT_EQ(watcher->inLate[1], 1.0f);
}

TEST(TransformTweens, DefaultEaseIsOneSettingOfTheEngine) {
    {
        // The scope ends this engine before the next one is made, and the changed default has to
        // go with it.
        Harness h;
        EXPECT_EQ(DOTween::settings().defaultEase, Ease::OutQuad);
        DOTween::settings().defaultEase = Ease::Linear;
        Transform* t = h.CreateObject()->transform();
        DOMoveX(t, 1.0f, 1.0f);
        h.StepSeconds(0.5);
        // Linear gives 0.5 halfway, where OutQuad would give 0.75.
        EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    }
    Harness fresh;
    EXPECT_EQ(DOTween::settings().defaultEase, Ease::OutQuad) << "a new engine starts from the default";
}

TEST(TransformTweens, AnyValueByGetterAndSetter) {
    Harness h;
    float fill = 0.0f;
    Vector2 offset;
    std::vector<float> seen;
    DOTween::To([&] { return fill; }, [&](float v) { fill = v; }, 0.9f, 2.0f).OnUpdate([&] {
        seen.push_back(fill);
    });
    DOTween::To([&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2(3, 4), 1.0f)
        .SetEase(Ease::Linear);
    h.StepSeconds(2.1);
    EXPECT_FLOAT_EQ(fill, 0.9f);
    EXPECT_FLOAT_EQ(offset.x, 3.0f);
    // 2 s at 60 frames per second make 120 calls. The remaining 0.1 s adds none because the tween
    // has ended.
    EXPECT_EQ(seen.size(), 120u) << "one update per frame, the last one at the end value";
}

TEST(TransformTweens, SequenceOfTransformTweens) {
    Harness h;
    Transform* t = h.CreateObject("popup")->transform();
    t->SetLocalScale(Vector3::zero);
    std::vector<std::string> calls;
    Sequence s = DOTween::Sequence();
    // Growing and moving share the first 0.2 s, the pause lasts until 1.2, where the callback
    // sits, and shrinking ends at 1.4. The check at 0.3 s falls into the pause, the one at 1.5 s
    // lies past the end.
    s.Append(DOScale(t, 1.0f, 0.2f))
        .Join(DOLocalMoveY(t, 1.0f, 0.2f))
        .AppendInterval(1.0f)
        .AppendCallback([&] { calls.push_back("shown"); })
        .Append(DOScale(t, 0.0f, 0.2f))
        .OnComplete([&] { calls.push_back("done"); });
    h.StepSeconds(0.3);
    ExpectNear(t->localScale(), Vector3::one);
    h.StepSeconds(1.2);
    ExpectNear(t->localScale(), Vector3::zero);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "done"}));
}

}  // namespace
}  // namespace eng
