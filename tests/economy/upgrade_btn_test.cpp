#include <gtest/gtest.h>

#include <vector>

#include "economy/hub_fixture.h"
#include "economy/upgrade_btn.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "head_factory_screens/guanggao_lv.h"

namespace {

using hub_test::HubWorld;

// An upgrade row with its button and the upgrade-by-offer prompt beside it; one physics step per frame.
class UpgradeBtnTest : public ::testing::Test {
protected:
    UpgradeBtnTest() : ui(w.harness()) {
        eng::Time::SetFixedDeltaTime(1.0f / 60.0f);
        w.harness().Build([&] {
            eng::ui::EnsureEventSystem();
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            eng::GameObject* row = eng::ui::CreateObject("Row", canvas->transform());
            button = eng::ui::CreateObject("Upgrade", row->transform());
            eng::AsRect(button->transform())->SetSizeDelta({220.0f, 90.0f});
            button->AddComponent<eng::Image>();
            button->AddComponent<eng::Button>()->onClick.AddListener([this] { clicks.push_back(Now()); });
            repeat = button->AddComponent<UpgradeBtn>();
            eng::GameObject* prompt = eng::ui::CreateObject(UpgradeBtn::kPromptName, row->transform());
            offer = prompt->AddComponent<guanggaoLV>();
            offer->guanggLVUI = prompt;
            offer->UI = button;
        });
        w.Start();
    }
    double Now() const { return static_cast<double>(eng::Time::time()); }
    // Held for `seconds` from the press; the repeated clicks (the tap's own click on release is not one).
    std::vector<double> Hold(double seconds) {
        clicks.clear();
        ui.PointerDown(button);
        w.harness().StepSeconds(seconds - w.harness().frameTime());
        std::vector<double> repeats = clicks;
        ui.PointerUp();
        EXPECT_EQ(clicks.size(), repeats.size() + 1);  // the ordinary click on release
        EXPECT_FALSE(repeat->mouseDown);
        return repeats;
    }

    HubWorld w;
    eng::testing::UIDriver ui;
    eng::GameObject* button = nullptr;
    UpgradeBtn* repeat = nullptr;
    guanggaoLV* offer = nullptr;
    std::vector<double> clicks;
};

TEST_F(UpgradeBtnTest, HoldingRepeatsAfterHalfASecondSoonerAndSooner) {
    EXPECT_TRUE(Hold(0.4).empty());

    const double pressed = Now();
    const std::vector<double> repeats = Hold(1.0);
    ASSERT_GE(repeats.size(), 5u);
    // The hold and the hub's long press both need 0.5 s; the first due repeat may find the long press a
    // step short and then comes one interval later.
    EXPECT_GT(repeats.front() - pressed, 0.5);
    EXPECT_LT(repeats.front() - pressed, 0.62);
    double last = 1.0;
    for (std::size_t i = 1; i < repeats.size(); ++i) {
        const double gap = repeats[i] - repeats[i - 1];
        SCOPED_TRACE(i);
        EXPECT_LE(gap, last + 1e-6);
        EXPECT_LT(gap, 0.1 + 1e-6);
        EXPECT_GE(gap, 0.05 - 1e-6);
        last = gap;
    }
    EXPECT_LT(last, repeats[1] - repeats[0]);
    // A new press starts again at speed 1.
    Hold(0.1);
    EXPECT_FLOAT_EQ(repeat->offsetCDSpeed, 1.0f);
}

TEST_F(UpgradeBtnTest, TheClickOpensThePromptOnlyWhereTheHubAllowsIt) {
    struct Case {
        int lvupAds;
        int fromGroup;
        bool opens;
    };
    // The money mission's batch is group 1.
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, true}, Case{1, 2, false}}) {
        SCOPED_TRACE(c.lvupAds * 10 + c.fromGroup);
        offer->gameObject()->SetActive(true);
        w.hub->lvup_ads = c.lvupAds;
        w.hub->lvup_ads_task = c.fromGroup;
        ui.Tap(button);
        EXPECT_EQ(offer->gameObject()->activeSelf(), !c.opens);
    }
}

}  // namespace
