// The building unlock card in the Head Factory scene with its real office table: the star and money rules
// of the tasting room and the workshop, its refresh as the wallet changes, and its one payment.

#include <gtest/gtest.h>

#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/duiying.h"
#include "head_factory_screens/guanbi.h"
#include "screens/upgrade_panel.h"
#include "screens/world_screen_fixture.h"

namespace {

// Each id goes to ShowBuildingUnlockPanel together with its area, and the tasting one also goes
// into the save tag of the unlock flag.
constexpr int kTasting = 91;
constexpr int kWorkshop = 9981;
// These must equal the prices the scene's card works with: the tests hold exactly this much money
// and expect it to suffice, and the card must print them as "25K" and "2M".
constexpr float kTastingPrice = 25000.0f;
constexpr float kWorkshopPrice = 2000000.0f;

// Loads the real scene for each test and finds the upgrade panel, its unlock pop-up and the card
// inside. The three pointers belong to the scene.
class UnlockCardTest : public screens_test::WorldScreenTest {
protected:
    void SetUp() override {
        Load(scenes::kPlayScene01);
        h.Step();  // the office cards are built a frame after the upgrade screen starts
        panel = UpgradePanel::Instance();
        ASSERT_NE(panel, nullptr);
        popUp = panel->unlockPopUp->GetComponent<guanbi>();
        // The search includes inactive children, so it does not depend on the pop-up being open.
        card = panel->unlockPopUp->GetComponentInChildren<duiying>(true);
        ASSERT_NE(popUp, nullptr);
        ASSERT_NE(card, nullptr);
    }
    void Open(BAreaType area, int building) {
        panel->ShowBuildingUnlockPanel(area, building);
        // The pop-up slides in over time, so 0.4 s pass before a test reads or taps the card.
        h.StepSeconds(0.4);
    }
    void SetStar(int star) {
        main->SetStar(star);
        // Setting the star count is followed by the change callback, so whatever listens for stars
        // works with the new count.
        main->UpdateResChangeCallback(ResourcesType::Star);
    }
    // Compares the sprite itself and says nothing about the button's state: with too few stars the
    // button is disabled but not grey.
    bool Grey() const { return card->buttonImg->sprite() == card->greyImg; }
    bool Enabled() const { return card->unlockBtn->enabled(); }

    UpgradePanel* panel = nullptr;
    guanbi* popUp = nullptr;
    duiying* card = nullptr;
};

TEST_F(UnlockCardTest, TheStarAndMoneyOfEachBuildingPickHintLookAndButton) {
    // The expected look depends on which condition fails. Too few stars show a hint and disable
    // the button without greying it; too little money greys and disables it without a hint.
    struct Case {
        const char* name;
        BAreaType area;
        int building;
        int star;
        float money;
        bool hint1, hint2, grey, enabled;
    };
    // The limits are tested from both sides: 24,999 is short for the tasting room and 25,000 is
    // enough. One star opens the tasting room but leaves the workshop showing its second hint.
    const Case cases[] = {
        {"tasting at 0 stars, money enough", BAreaType::Tasting, kTasting, 0, kTastingPrice, true, false,
         false, false},
        {"tasting at 1 star, money short", BAreaType::Tasting, kTasting, 1, kTastingPrice - 1.0f, false,
         false, true, false},
        {"tasting at 1 star, money enough", BAreaType::Tasting, kTasting, 1, kTastingPrice, false, false,
         false, true},
        {"workshop at 1 star, money enough", BAreaType::Workshop, kWorkshop, 1, kWorkshopPrice, false, true,
         false, false},
        {"workshop at 2 stars, money short", BAreaType::Workshop, kWorkshop, 2, 10.0f, false, false, true,
         false},
        {"workshop at 2 stars, money enough", BAreaType::Workshop, kWorkshop, 2, kWorkshopPrice, false, false,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStar(c.star);
        // The wallet is set before the card opens, so the card is read as opened with this case's
        // stars and money.
        Hold(ResourcesType::Money, c.money);
        Open(c.area, c.building);
        EXPECT_TRUE(popUp->gameObject()->activeSelf());
        EXPECT_EQ(card->needStar01->activeSelf(), c.hint1);
        EXPECT_EQ(card->needStar02->activeSelf(), c.hint2);
        EXPECT_EQ(Grey(), c.grey);
        EXPECT_EQ(Enabled(), c.enabled);
        const bool tasting = c.area == BAreaType::Tasting;
        EXPECT_EQ(card->txtTitle->text(), tasting ? "Tasting" : "Workshop");
        EXPECT_EQ(card->txtDec->text(), tasting ? duiying::kTastingDes : duiying::kWorkshopDes);
        EXPECT_EQ(card->imgTargetIcon->sprite(), tasting ? card->unlockTasking : card->unlockWorkshop);
        EXPECT_EQ(card->moneyNeed->text(), tasting ? "25K" : "2M");
        popUp->guanbi1();
    }
}

TEST_F(UnlockCardTest, EarningTheMissingMoneyEnablesTheButtonAtOnce) {
    SetStar(1);
    Hold(ResourcesType::Money, kTastingPrice - 100.0f);
    Open(BAreaType::Tasting, kTasting);
    ASSERT_FALSE(Enabled());
    // 24,900 + 100 is exactly the price. No time is stepped before the checks, so the card has to
    // refresh within this call.
    main->AddRescoure(100.0f, ResourcesType::Money);
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(Grey());
}

TEST_F(UnlockCardTest, TheButtonPaysOnceSavesTheFlagWithThePaymentAndClosesTheCard) {
    SetStar(1);
    // 75,000 pays for three unlocks, so a second charge would show as 25,000 left instead of being
    // stopped by an empty wallet.
    Hold(ResourcesType::Money, 3.0f * kTastingPrice);
    Open(BAreaType::Tasting, kTasting);
    ASSERT_TRUE(Enabled());
    const std::string flag = SaveTags::GetBUnlockTag(BAreaType::Tasting, kTasting);
    ASSERT_EQ(DataMgr::GetInt(flag, 0), 0);

    ASSERT_TRUE(ui.Tap(card->unlockBtn->gameObject()));
    // Payment and flag are checked before the 0.4 s of the closing slide run, so neither may wait
    // for the card to be gone.
    EXPECT_FLOAT_EQ(main->Money(), 2.0f * kTastingPrice);
    EXPECT_EQ(DataMgr::GetInt(flag, 0), 1);
    EXPECT_FALSE(Enabled());
    h.StepSeconds(0.4);
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    // Opened again (or its handler reached some other way): nothing more is charged.
    Open(BAreaType::Tasting, kTasting);
    EXPECT_FALSE(Enabled());
    // Calls the handler directly, past the disabled button. One star and 50,000 would still meet
    // both conditions, so the saved flag is what has to stop the charge.
    card->Unlock();
    EXPECT_FLOAT_EQ(main->Money(), 2.0f * kTastingPrice);
}

TEST_F(UnlockCardTest, TheLockedTastingRoomsTapShowsTheCardWithWhatItOffers) {
    SetStar(0);
    const shexian* router = shuju::instance->shexian.get();
    ASSERT_NE(router, nullptr);
    // The router must point at this same pop-up, otherwise the direct call below would not stand
    // for its tap.
    ASSERT_EQ(router->jiesuopinchang.get(), popUp->gameObject());
    popUp->ShowPlaneBig();  // what the router's "jiesuopinchang" tap does
    EXPECT_EQ(card->txtTitle->text(), "Tasting");
    EXPECT_EQ(card->txtDec->text(), duiying::kTastingDes);
    EXPECT_TRUE(card->needStar01->activeSelf());
    EXPECT_EQ(card->moneyNeed->text(), "25K");
}

TEST_F(UnlockCardTest, TheCloseButtonSlidesTheCardAway) {
    SetStar(1);
    Open(BAreaType::Tasting, kTasting);
    ASSERT_TRUE(PanelStatus::IsPopUpShow());
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/unlockPopUp/btnClose")));
    // The status clears with the tap, while the object stays active until the slide is over, hence
    // the step before the last check.
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    h.StepSeconds(0.4);
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
}

}  // namespace
