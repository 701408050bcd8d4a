// Tweens bound to their owner: once the owner is destroyed nothing of the tween runs again. Under the
// sanitizers a setter or callback that reached the freed behaviour would be a heap-use-after-free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace eng {
namespace {

using testing::Harness;

// A behaviour whose tween reads and writes its own members and records its callbacks in a log that outlives
// it.
class Fader : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    float alpha = 0.0f;

    Tween Fade() {
        return DOTween::To([this] { return alpha; }, [this](float v) { alpha = v; }, 1.0f, 1.0f)
            .OnUpdate([this] { log->push_back("update"); })
            .OnComplete([this] { log->push_back("complete"); })
            .OnKill([this] { log->push_back("kill"); });
    }
};

class TweenOwner : public ::testing::Test {
protected:
    Fader* MakeFader() {
        Fader* fader = h.Add<Fader>("fader");
        fader->log = &log;
        return fader;
    }
    // Destroys the fader at the end of the next frame and clears what it logged until then.
    void DestroyMidFlight(Fader* fader) {
        h.StepSeconds(0.25);
        Destroy(fader->gameObject());
        h.Step();
        log.clear();
    }

    Harness h;
    std::vector<std::string> log;
};

TEST_F(TweenOwner, LinkedOrTargetedTweenDiesSilentlyWithItsOwner) {
    const struct {
        const char* name;
        void (*bind)(Tween&, Fader*);
    } cases[] = {
        {"SetLink", [](Tween& t, Fader* f) { t.SetLink(f); }},
        {"SetTarget", [](Tween& t, Fader* f) { t.SetTarget(f); }},
        {"SetLink with a delay still running", [](Tween& t, Fader* f) { t.SetDelay(5.0f).SetLink(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fader* fader = MakeFader();
        Tween tween = fader->Fade();
        c.bind(tween, fader);
        DestroyMidFlight(fader);
        h.StepSeconds(6.0);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(log.empty()) << log.front();
        tween.Kill(true);  // on a dead tween: nothing
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(TweenOwner, KillingAfterTheOwnerWentRunsNoCallback) {
    Fader* fader = MakeFader();
    Tween tween = fader->Fade().SetLink(fader).SetDelay(10.0f);
    Tween endless = fader->Fade().SetLink(fader).SetLoops(-1);
    Destroy(fader->gameObject());
    h.Step();
    log.clear();
    // Before any update saw the owner gone: a kill (completing or not) must not call back either.
    tween.Kill(false);
    endless.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(endless.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenOwner, SequenceCallbacksDieWithTheSequencesOwner) {
    Fader* fader = MakeFader();
    Sequence seq = DOTween::Sequence().SetLink(fader);
    seq.AppendInterval(1.0f).AppendCallback([fader] { fader->log->push_back("callback"); });
    DestroyMidFlight(fader);
    h.StepSeconds(2.0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenOwner, AnyOfSeveralLinksEndsTheTweenAndALiveOwnerChangesNothing) {
    Fader* owner = MakeFader();
    GameObject* mover = h.CreateObject("mover");
    // A target tween linked to a second owner: it ends with either.
    Tween move = DOMoveX(mover->transform(), 5.0f, 1.0f).SetEase(Ease::Linear).SetLink(owner);
    Tween fade = owner->Fade().SetLink(owner).SetEase(Ease::Linear);
    h.StepSeconds(0.5);
    EXPECT_NEAR(owner->alpha, 0.5f, 0.02f) << "a live owner lets the tween run";
    Destroy(owner->gameObject());
    h.Step();
    const float x = mover->transform()->position().x;
    h.StepSeconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(mover->transform()->position().x, x) << "the target stays where it was";

    Tween nobody = DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetLink(nullptr);
    h.Step();
    EXPECT_FALSE(nobody.IsActive()) << "a null owner counts as gone";
}

}  // namespace
}  // namespace eng
