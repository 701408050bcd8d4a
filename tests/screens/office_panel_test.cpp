// The office panel in the real world scenes with their real tables: the unlock cards' rules and payments,
// the upgrade screen's copy of a card, the fleet rows, the section jumps and the badges. Areas of our own
// stand in for the stations that open.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/mission_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "framework/save/save_tags.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/new_factory_areas.h"
#include "screens/office_panel.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"
#include "world_screen_fixture.h"

namespace {

// A station that records its unlocks and what the unlock flag read at that moment.
class UnlockProbe : public BuildingBase {
public:
    std::vector<int> unlocks;
    int flagAtUnlock = -1;
    void Unlock(int id) override {
        unlocks.push_back(id);
        flagAtUnlock =
            DataMgr::GetInt(SaveTags::GetBUnlockTag(area ? area->GetAreaType() : BAreaType::Default, id));
    }
};

using TestTastingArea = NewFactoryArea<BAreaType::Tasting>;
using TestSoakingArea = NewFactoryArea<BAreaType::Soaking>;

const std::string kBody = "Canvas/UpgradePanel/OfficePanel/panelOffice/body/";
const std::string kCards = kBody + "Facilities_ScrollView/Viewport/Content/";
const std::string kFleet = kBody + "Tv_ScrollView/Viewport/Content/";

class OfficePanelTest : public screens_test::WorldScreenTest {
protected:
    void LoadWorld(const char* scene = scenes::kPlayScene01) {
        Load(scene);
        panel = UpgradePanel::Instance();
        ASSERT_NE(panel, nullptr);
        office = panel->officePanel.get();
        ASSERT_NE(office, nullptr);
        h.Step();  // the cards are built one frame after the upgrade screen started
    }
    // A test area of the type with one probe station (the area's first building of the table).
    template <typename Area>
    UnlockProbe* AddArea(const char* name) {
        UnlockProbe* probe = nullptr;
        h.Build([&] {
            auto* area = h.Add<Area>(name);
            probe = h.Add<UnlockProbe>("Probe", area->transform());
            area->lstBuildings = {probe};
            // The probe's area stands in for the scene's own area of the type (the tasting room).
            main->dicBuildingAreas[area->GetAreaType()] = area;
        });
        h.Step();
        return probe;
    }
    UIUnlockItem* Card(int building) const {
        for (const eng::Ref<UIUnlockItem>& card : office->unlockItems)
            if (card && card->buildId == building) return card.get();
        return nullptr;
    }
    // The office from its button, the scale-in done.
    void Open() {
        ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnOffice")));
        h.StepSeconds(0.3);
        ASSERT_TRUE(ui.IsActive(panel->panelOffice.get()));
    }
    void Close() {
        ASSERT_TRUE(ui.Tap(ui.Find(kBody + "close_Btn")));
        h.StepSeconds(0.3);
    }
    int Flag(BAreaType area, int building) const {
        return DataMgr::GetInt(SaveTags::GetBUnlockTag(area, building), 0);
    }
    bool Shows(const eng::Ref<eng::GameObject>& object) const { return object && object->activeSelf(); }
    float BadgeAlpha() const { return ui.AlphaOf(ui.Find("Canvas/BtnOffice/RedDot")); }

    UpgradePanel* panel = nullptr;
    OfficePanel* office = nullptr;
};

// ---- the cards' rules ----

struct RuleCase {
    const char* name;
    int building;
    int star;
    // Level of the dairy farm 11 (the second farm's prerequisite); 0 leaves it.
    int farmLevel;
    // The tasting room's card unlocked (the parking's prerequisite).
    bool tastingOpen;
    float money;
    bool canUnlock;
    bool canCost;
};

TEST_F(OfficePanelTest, ACardCanBeUnlockedWhenItsPrerequisitesHoldAndPaidWhenTheMoneyCoversIt) {
    LoadWorld();
    const RuleCase cases[] = {
        {"no prerequisite, one short", 31, 0, 0, false, 149.0f, true, false},
        {"no prerequisite, the exact price", 31, 0, 0, false, 150.0f, true, true},
        {"farm level below the prerequisite", 12, 5, 2, false, 1e7f, false, true},
        {"farm level reaches it", 12, 0, 3, false, 1e7f, true, true},
        {"tasting room at star 0", 91, 0, 0, false, 1e7f, false, true},
        {"tasting room at star 1", 91, 1, 0, false, 0.0f, true, false},
        {"workshop at star 1", 9981, 1, 0, false, 1e7f, false, true},
        {"workshop at star 2", 9981, 2, 0, false, 1e7f, true, true},
        {"parking before the tasting room", 51, 5, 0, false, 1e7f, false, true},
        {"parking after the tasting room", 51, 0, 0, true, 1e7f, true, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIUnlockItem* card = Card(c.building);
        ASSERT_NE(card, nullptr);
        main->SetStar(c.star);
        if (c.farmLevel > 0)
            DataMgr::SetInt(SaveTags::GetBLevelTag(static_cast<int>(BAreaType::Dairy), 11), c.farmLevel);
        Card(91)->hasUnlock = c.tastingOpen;
        Hold(ResourcesType::Money, c.money);  // every card refreshes on the change
        EXPECT_EQ(card->canUnlock, c.canUnlock);
        EXPECT_EQ(card->canCost, c.canCost);
        EXPECT_EQ(Shows(card->canUnlockedObj), c.canUnlock);
        EXPECT_EQ(Shows(card->lockedObj), !c.canUnlock);
        EXPECT_EQ(card->btnUnlock->enabled(), c.canCost);
        EXPECT_EQ(card->ImgUnlock->material(), c.canCost ? panel->materflash : panel->materGray);
    }
}

TEST_F(OfficePanelTest, ACardPricedOneOrLessOpensItsBuildingWithoutPayment) {
    LoadWorld();
    struct {
        int cost;
        int flag;
    } const cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        UIUnlockItem* card = nullptr;
        h.Build([&] { card = h.Add<UIUnlockItem>("Card"); });
        const int building = 40 + c.cost;
        card->SetOfficeItemInfo(nullptr, "", "", "", 0, 0, 0, c.cost, BAreaType::Ripening, building);
        EXPECT_EQ(Flag(BAreaType::Ripening, building), c.flag);
        card->BtnInit();
        EXPECT_EQ(card->hasUnlock, c.flag == 1);
    }
}

// ---- paying ----

TEST_F(OfficePanelTest, PayingOpensTheBuildingOnceSavedWithThePaymentAndTheOfficeStaysUp) {
    LoadWorld();
    UnlockProbe* room = AddArea<TestTastingArea>("Tasting");
    main->SetStar(1);
    Hold(ResourcesType::Money, 30000.0f);
    Open();
    UIUnlockItem* card = Card(91);
    ASSERT_NE(card, nullptr);
    const std::string button = kCards + "UnlockItem91/canUnlockedObj/btnUnlock";
    ASSERT_TRUE(ui.Tap(ui.Find(button)));

    EXPECT_FLOAT_EQ(main->Money(), 30000.0f - 25000.0f);
    EXPECT_DOUBLE_EQ(main->ledger.Total({"building_unlock", ResourcesType::Money}), -25000.0);
    EXPECT_TRUE(card->hasUnlock);
    EXPECT_EQ(Flag(BAreaType::Tasting, 91), 1);
    EXPECT_EQ(room->unlocks, std::vector<int>{91});
    EXPECT_EQ(room->flagAtUnlock, 1) << "the Head Factory writes the flag before the station opens";
    // The flag reached the device with the payment.
    const std::string saved = eng::PlayerPrefs::GetString(DataMgr::DATA_INT + "1", "");
    EXPECT_NE(saved.find(SaveTags::GetBUnlockTag(BAreaType::Tasting, 91)), std::string::npos);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("st_money_1", 0.0f), 5000.0f);
    EXPECT_TRUE(Shows(card->unlockedObj));
    EXPECT_FALSE(Shows(card->canUnlockedObj));
    EXPECT_FALSE(Shows(card->lockedObj));
    // From the office tab the pop-up stays up until the office closes.
    EXPECT_TRUE(PanelStatus::IsPopUpShow());

    EXPECT_FALSE(card->btnUnlock->enabled());
    // Asked again (the button is gone; the unlock pop-up and the guide call in directly): nothing is charged.
    EXPECT_FALSE(ui.Tap(ui.Find(button)));
    card->BuildingUnlock();
    office->UnlockBuilding(BAreaType::Tasting, 91);
    EXPECT_FLOAT_EQ(main->Money(), 5000.0f);
    EXPECT_EQ(room->unlocks.size(), 1u);
    EXPECT_FLOAT_EQ(office->UnlockItemNeedMoney(BAreaType::Tasting, 91), 25000.0f);
    EXPECT_FLOAT_EQ(office->UnlockItemNeedMoney(BAreaType::Tasting, 92), 0.0f);

    Close();
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
}

TEST_F(OfficePanelTest, TheNewFactoryOpensTheStationBeforeWritingTheFlag) {
    LoadWorld(scenes::kPlayScene101);
    UnlockProbe* room = AddArea<TestTastingArea>("Tasting");
    main->SetStar(1);
    Hold(ResourcesType::Money, 30000.0f);
    office->UnlockBuilding(BAreaType::Tasting, 91);  // the unlock pop-up's way in
    EXPECT_EQ(room->unlocks, std::vector<int>{91});
    EXPECT_EQ(room->flagAtUnlock, 0);
    EXPECT_EQ(Flag(BAreaType::Tasting, 91), 1);
    EXPECT_FLOAT_EQ(main->Money(), 5000.0f);
}

TEST_F(OfficePanelTest, AFailedPaymentLeavesTheCardLocked) {
    LoadWorld();
    UnlockProbe* room = AddArea<TestTastingArea>("Tasting");
    main->SetStar(1);
    Hold(ResourcesType::Money, 24999.0f);
    UIUnlockItem* card = Card(91);
    EXPECT_FALSE(card->btnUnlock->enabled());
    office->UnlockBuilding(BAreaType::Tasting, 91);
    EXPECT_FALSE(card->hasUnlock);
    EXPECT_EQ(Flag(BAreaType::Tasting, 91), 0);
    EXPECT_TRUE(room->unlocks.empty());
    EXPECT_FLOAT_EQ(main->Money(), 24999.0f);
    // A building no card holds.
    office->UnlockBuilding(BAreaType::Tasting, 92);
    EXPECT_TRUE(room->unlocks.empty());
}

struct GuideCase {
    int step;
    int after;
};

class LockedBuildingTest : public OfficePanelTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(LockedBuildingTest, TheUpgradeScreensCopyUnlocksOpensTheBuildingAndMovesTheGuideOnAtItsSteps) {
    LoadWorld();
    UnlockProbe* pool = AddArea<TestSoakingArea>("Soaking");
    // The scene's guide, running at the step.
    NoviceGuide* guide = NoviceGuide::Instance();
    ASSERT_NE(guide, nullptr);
    h.Build([&] { guide->guideHand = eng::GameObject::Create("Hand"); });
    guide->isNoviceGuide = true;
    guide->NowGuideIndex = GetParam().step;
    Hold(ResourcesType::Money, 1000.0f);

    BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Soaking, 31);
    h.StepSeconds(0.3);
    ASSERT_TRUE(Shows(panel->unlockRoot));
    ASSERT_FALSE(panel->IsShow());
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/UpgradePanel/unlockRoot/UnlockItem/canUnlockedObj/btnUnlock")));

    EXPECT_FLOAT_EQ(main->Money(), 850.0f);
    EXPECT_EQ(pool->unlocks, std::vector<int>{31});
    EXPECT_TRUE(Card(31)->hasUnlock);
    // The card closed and the building's own screen opened in its place.
    EXPECT_FALSE(Shows(panel->unlockRoot));
    h.StepSeconds(0.3);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->m_iCacheCurBuildingID, 31);
    // The card's close cleared the pop-up flag after the screen had set it (no camera move here).
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(guide->guideHand->activeSelf());
    EXPECT_EQ(guide->NowGuideIndex, GetParam().after);

    // The office card follows: unlocked, nothing to pay. While the guide runs its button keeps the office
    // shut. (Step 2 opens the brine pools' screen once more after half a second.)
    h.StepSeconds(0.6);
    panel->ClosePanel();
    h.StepSeconds(0.3);
    ASSERT_TRUE(ui.Tap(ui.Find("Canvas/BtnOffice")));
    h.StepSeconds(0.3);
    EXPECT_FALSE(ui.IsActive(panel->panelOffice.get()));
    guide->isNoviceGuide = false;
    Open();
    EXPECT_TRUE(Shows(Card(31)->unlockedObj));
    EXPECT_FLOAT_EQ(main->Money(), 850.0f);
}

INSTANTIATE_TEST_SUITE_P(GuideSteps, LockedBuildingTest,
                         ::testing::Values(GuideCase{2, 3}, GuideCase{13, 14}, GuideCase{5, 5}));

// ---- the fleet rows ----

struct WorldCase {
    const char* scene;
    std::size_t rows;
};

class FleetTest : public OfficePanelTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(FleetTest, TheOfficeOpensOnItsFleetRowsBuysALevelAndClosesAgain) {
    LoadWorld(GetParam().scene);
    Hold(ResourcesType::Money, 1000.0f);
    Open();
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(main->CameraDragCtrl);
    EXPECT_FLOAT_EQ(office->transform()->localScale().x, 1.0f);
    EXPECT_EQ(panel->m_iCacheCurBuildingID, UpgradePanel::kOfficeBuildingId);
    // The resource board shows inside the office.
    EXPECT_EQ(main->resourceBoard->parent(), panel->panelOffice->transform());
    EXPECT_EQ(ui.TextOf(office->title_Text->gameObject()), "Facilities");

    ASSERT_TRUE(ui.Tap(ui.Find(kBody + "tabs/TabTv")));
    EXPECT_EQ(office->index, 1);
    EXPECT_EQ(ui.TextOf(office->title_Text->gameObject()), "Vehicles");
    EXPECT_FALSE(ui.Find(kBody + "tabs/TabFacilities")->GetComponent<eng::Image>()->enabled());
    const std::vector<UnitViewMsg> units =
        BUpgradeCtrl::Instance()->GetUnitViewMsgs(BAreaType::Office, UpgradePanel::kOfficeBuildingId).value();
    ASSERT_EQ(units.size(), GetParam().rows);
    ASSERT_EQ(panel->lstOfficeItems.size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        UIUnitItem* row = panel->lstOfficeItems[i].get();
        EXPECT_TRUE(row->gameObject()->activeSelf());
        ASSERT_TRUE(row->m_cCacheMsg);
        EXPECT_EQ(row->m_cCacheMsg->id, units[i].id);
    }

    UIUnitItem* first = panel->lstOfficeItems[0].get();
    const float price = first->m_cCacheMsg->upgradeCost;
    const int level = first->m_cCacheMsg->curLv;
    ASSERT_TRUE(ui.Tap(ui.Find(kFleet + "OfficeItem0/btnUpgrade")));
    EXPECT_FLOAT_EQ(main->Money(), 1000.0f - price);
    EXPECT_EQ(first->m_cCacheMsg->curLv, level + 1);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Office, units[0].id), level + 1);

    Close();
    EXPECT_FALSE(ui.IsActive(panel->panelOffice.get()));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_EQ(main->resourceBoard->parent(), main->resourceBoardParent.get());
    EXPECT_TRUE(main->CameraDragCtrl);
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, FleetTest,
                         ::testing::Values(WorldCase{scenes::kPlayScene01, 14},
                                           WorldCase{scenes::kPlayScene101, 9}));

TEST_F(OfficePanelTest, ClosingTheOfficeReopensTheTapGateThatTheCameraJumpToItClosed) {
    LoadWorld();
    const shexian* router = shuju::instance->shexian.get();
    ASSERT_NE(router, nullptr);
    CameraControl* gate = router->came.get();
    CameraRover* rover = router->cr.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(rover, nullptr);
    // The office's tap: the screen, and the camera's jump to the office, which ends with the gate closed.
    rover->aa = 9;
    rover->StartRoutine(CameraRover::kMainJump);
    Open();
    h.StepSeconds(1.0);
    ASSERT_FALSE(gate->isCameraCtrl);
    Close();
    EXPECT_TRUE(gate->isCameraCtrl);
    EXPECT_TRUE(main->CameraClickCtrl);
}

// ---- section jumps ----

TEST(NevigateTarget, AnAxisScrollsByTheGapOverWhatIsHiddenAndOneThatCannotScrollStays) {
    struct {
        const char* name;
        float now, item, viewport, content, view, target;
    } const cases[] = {
        {"a title 500 below the top of a list 1000 longer", 1.0f, 0.0f, 500.0f, 2000.0f, 1000.0f, 0.5f},
        {"clamped at the end", 0.2f, -1000.0f, 500.0f, 2000.0f, 1000.0f, 0.0f},
        {"clamped at the start", 0.9f, 700.0f, 500.0f, 2000.0f, 1000.0f, 1.0f},
        {"content as long as the viewport", 0.0f, 10.0f, 500.0f, 720.0f, 720.0f, 0.0f},
        {"content shorter than the viewport", 1.0f, 10.0f, 500.0f, 300.0f, 720.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same figures on both axes, so that each is checked on its own.
        const eng::Vector2 target = UpgradePanel::NevigateTarget({c.now, c.now}, {c.item, c.item, 0.0f},
                                                                 {c.viewport, c.viewport, 0.0f},
                                                                 {c.content, c.content}, {c.view, c.view});
        EXPECT_FLOAT_EQ(target.x, c.target);
        EXPECT_FLOAT_EQ(target.y, c.target);
    }
}

// The title's top edge against the fleet list's viewport, in the list's space: 0 at the viewport's top,
// positive below it.
float BelowTop(UpgradePanel* panel, eng::RectTransform* title) {
    eng::ScrollRect* list = panel->Tv_ScrollView.get();
    eng::RectTransform* view = list->viewRect();
    const eng::Transform* space = list->transform();
    const eng::Rect r = title->rect();
    const float titleTop =
        space->InverseTransformPoint(title->TransformPoint({0.0f, r.y + r.height, 0.0f})).y;
    const float viewTop = space->InverseTransformPoint(view->position()).y;
    return viewTop - titleTop;
}

TEST_F(OfficePanelTest, AJumpSelectsTheFleetTabAndScrollsItsSectionTitleToTheTop) {
    LoadWorld();
    Open();
    eng::ScrollRect* list = panel->Tv_ScrollView.get();
    struct {
        OfficeItemType type;
        eng::Ref<eng::RectTransform> OfficePanel::*title;
    } const cases[] = {
        {OfficeItemType::ForkLift, &OfficePanel::autoForklift_Title},
        {OfficeItemType::MilkTruck, &OfficePanel::milkTruck_Title},
        {OfficeItemType::OrderCart, &OfficePanel::deliveryTruck_Title},
        {OfficeItemType::ForkTruck, &OfficePanel::forklift_Title},
        {OfficeItemType::ForkLift_2, &OfficePanel::orderItems_Title},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.type));
        office->SelectTab(0);
        panel->JumpToDesArea(c.type, false);
        h.Step();
        EXPECT_EQ(office->index, 1);
        h.StepSeconds(0.9);
        eng::RectTransform* title = (office->*c.title).get();
        const float below = BelowTop(panel, title);
        // At the top, or as far as the list goes when the section is near its end.
        if (list->verticalNormalizedPosition() > 0.001f) {
            EXPECT_NEAR(below, 0.0f, title->rect().height);
        } else {
            EXPECT_GE(below, 0.0f);
        }
        EXPECT_LT(below, list->viewRect()->rect().height);
        // The width cannot scroll: it stays where it is.
        EXPECT_FLOAT_EQ(list->content()->anchoredPosition().x, 0.0f);
        EXPECT_TRUE(std::isfinite(list->horizontalNormalizedPosition()));
    }
    // A kind without a section selects the tab and stays.
    office->SelectTab(0);
    const eng::Vector2 before = list->content()->anchoredPosition();
    panel->JumpToDesArea(OfficeItemType::FeedRobot, false);
    h.StepSeconds(0.9);
    EXPECT_EQ(office->index, 1);
    EXPECT_EQ(list->content()->anchoredPosition(), before);
}

TEST_F(OfficePanelTest, AVehicleTapOpensTheOfficeAtItsSectionAndAMissionGuidePointsAtItsRow) {
    LoadWorld();
    panel->JumpToDesArea(OfficeItemType::ForkTruck, true);
    h.StepSeconds(1.0);
    ASSERT_TRUE(ui.IsActive(panel->panelOffice.get()));
    EXPECT_EQ(office->index, 1);
    EXPECT_NEAR(BelowTop(panel, office->forklift_Title.get()), 0.0f, office->forklift_Title->rect().height);
    Close();

    // A mission on the fork trucks' count: the office opens on the fleet tab at their section, and 1 s later
    // the hand points at the row's upgrade button.
    MissionMgr::Instance()->dicBuildingMission[MCType::UnlockProcessing] = static_cast<BUnitType>(812);
    panel->SetGuideInfo(MCType::UnlockProcessing, OfficeItemType::ForkTruck);
    Open();
    h.StepSeconds(1.2);
    EXPECT_EQ(office->index, 1);
    ASSERT_TRUE(panel->taskGuild->activeSelf());
    UIUnitItem* row = panel->lstOfficeItems[4].get();
    ASSERT_EQ(row->m_cCacheMsg->unitId, 812);
    EXPECT_NEAR(panel->taskGuild->transform()->position().y, row->btnUpgrade->transform()->position().y,
                0.01f);
}

// ---- badges ----

TEST_F(OfficePanelTest, TheOfficeBadgeShowsWhenACardOrAFleetRowCanBeBought) {
    LoadWorld();
    h.Step();  // the badge follows the money from its second frame
    Hold(ResourcesType::Money, 0.0f);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 0.0f);
    EXPECT_FALSE(Shows(office->redTip_Fa));

    Hold(ResourcesType::Money, 150.0f);  // the first card
    EXPECT_FLOAT_EQ(BadgeAlpha(), 1.0f);
    EXPECT_TRUE(Shows(office->redTip_Fa));
    EXPECT_FALSE(Shows(office->redTip_Tv));  // no fleet row filled yet

    Open();
    Hold(ResourcesType::Money, 60.0f);  // below every card, the first fleet row's price
    EXPECT_FLOAT_EQ(BadgeAlpha(), 1.0f);
    EXPECT_FALSE(Shows(office->redTip_Fa));
    EXPECT_TRUE(Shows(office->redTip_Tv));

    Hold(ResourcesType::Money, 49.0f);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 0.0f);
    EXPECT_FALSE(Shows(office->redTip_Tv));
}

}  // namespace
