/*
 * Builds the objects of the limited-time event in code and hands their references to the event's
 * components, which are then returned to the caller. One builder makes the display button and the
 * event window, the other the event display with its task list and reward window. Both lay out ten
 * milestone cards through the same helpers. Both also register the marker and task card templates
 * first, because the display looks them up by path while it is being built.
 */
#include "scenes/event_screens.h"

#include <string>

#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "meta_screens/leaderboard_rewards.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_scence_ui.h"
#include "meta_screens/limited_activity_task.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/leaderboard_screens.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"

namespace scenes {

namespace {

// These paths are used twice, in RegisterTemplates and in the lookups of BuildEventDisplay, and
// the constants keep the two in step.
constexpr const char* kMarker = "UI/event/RewardPoint";
constexpr const char* kTaskCard = "UI/event/LimitedActivityTaskItem";
// For each kind listed here a milestone card and the next-reward box get one hidden icon, named
// after the enum value. A reward kind missing from this list has no icon in either place.
constexpr ResourcesType kRewardKinds[] = {
    ResourcesType::Money,     ResourcesType::Coin,      ResourcesType::Diamond,
    ResourcesType::Ticket,    ResourcesType::RareCard,  ResourcesType::EpicCard,
    ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest};

// One milestone card: a background, title, number, reached mark and one icon per reward kind.
LimitedActivityItem* MilestoneCard(const char* name, eng::Transform* parent, eng::Vector2 position) {
    // The card starts hidden, and so do its icons and its reached mark, so a card shows nothing
    // until other code switches it on.
    eng::GameObject* card = Hidden(Box(name, parent, position, {120.0f, 140.0f}));
    auto* item = card->AddComponent<LimitedActivityItem>();
    item->background = Panel(card, "Img_PopupBg");
    item->LockSprite = GameSprites::Get("Img_PopupBg");
    item->GetSprite = GameSprites::Get("Img_ClaimActive");
    item->CurrentSprite = GameSprites::Get("Img_ButtonGreen");
    eng::Transform* t = card->transform();
    item->TitleText = Bold(Ink(Label("TitleText", t, {0.0f, 52.0f}, {120.0f, 30.0f}, "", 16)));
    eng::GameObject* icons = Box("IconParent", t, {0.0f, 8.0f}, {80.0f, 60.0f});
    // All the icons lie on the same spot in the middle of their parent, so they are meant to be
    // shown one at a time. The temporary string behind c_str() lives until the end of the
    // statement, long enough for the Box call.
    for (ResourcesType kind : kRewardKinds) {
        eng::GameObject* icon =
            Hidden(Box(std::string(eng::EnumName(kind)).c_str(), icons->transform(), {}, {60.0f, 60.0f}));
        Picture(icon, ResourceSprite(kind));
    }
    item->IconParent = icons->transform();
    item->RewardNumber = Bold(Ink(Label("RewardNumber", t, {0.0f, -45.0f}, {120.0f, 30.0f}, "", 18)));
    item->GetImage = Hidden(Box("GetImage", t, {40.0f, 40.0f}, {30.0f, 30.0f}));
    Picture(item->GetImage.get(), "Img_Mask", eng::Color(0.2f, 0.8f, 0.3f, 1.0f));
    item->frame = Box("frame", t, {}, {120.0f, 140.0f});
    // The button sits on the card itself rather than on a child, which makes the whole card the
    // place to tap.
    item->m_cMsgBtn = card->AddComponent<eng::Button>();
    return item;
}

// Nine cards in a grid and the final one beside them.
void MilestoneCards(eng::Transform* parent, std::vector<eng::Ref<LimitedActivityItem>>& cards,
                    eng::Ref<LimitedActivityItem>& last, eng::Vector2 origin) {
    // Four cards to a row, 130 apart across and 150 down. Card i = 5, named "Item6", is in column
    // 5 % 4 = 1 and row 5 / 4 = 1, so from the origin (-195, 140) it lands at (-65, -10).
    for (int i = 0; i < 9; ++i) {
        const float x = origin.x + 130.0f * static_cast<float>(i % 4);
        const float y = origin.y - 150.0f * static_cast<float>(i / 4);
        cards.emplace_back(MilestoneCard(("Item" + std::to_string(i + 1)).c_str(), parent, {x, y}));
    }
    // The ninth card stands alone in column 0 of the third row. This one takes the slot to its
    // right, where i = 9 would fall (column 1, row 2), but goes into its own reference instead of
    // the list.
    last = MilestoneCard("Item10", parent, {origin.x + 130.0f * 1.0f, origin.y - 300.0f});
}

void RegisterTemplates() {
    eng::Templates::Register(kMarker, [] {
        eng::GameObject* marker = eng::ui::CreateObject("RewardPoint", nullptr);
        Rect(marker)->SetSizeDelta({14.0f, 14.0f});
        Picture(marker, "Img_Mask");
        return marker;
    });
    eng::Templates::Register(kTaskCard, [] {
        eng::GameObject* card = eng::ui::CreateObject("LimitedActivityTaskItem", nullptr);
        Rect(card)->SetSizeDelta({160.0f, 110.0f});
        auto* item = card->AddComponent<LimitedActivityTaskItem>();
        Panel(card, "Img_PopupBg");
        eng::Transform* t = card->transform();
        item->TaskTitel = Bold(Ink(Label("TaskTitel", t, {0.0f, 35.0f}, {150.0f, 30.0f}, "", 14)));
        eng::GameObject* bar = Box("progress", t, {0.0f, 5.0f}, {140.0f, 14.0f});
        item->progress = Picture(bar, "Img_Mask", eng::Color(0.3f, 0.75f, 0.3f, 1.0f));
        // A filled image is drawn in proportion to its fill amount, which is what makes this
        // picture work as a progress bar.
        item->progress->SetType(eng::Image::Type::Filled);
        // Same centre as the bar and created after it, so the text is drawn on top.
        item->progressStr = Ink(Label("progressStr", t, {0.0f, 5.0f}, {140.0f, 20.0f}, "", 12));
        eng::GameObject* reward = Box("icons", t, {-40.0f, -30.0f}, {30.0f, 30.0f});
        item->icons = IconSwitcher(
            reward, {ResourcesType::Money, ResourcesType::Coin, ResourcesType::Diamond}, {}, {30.0f, 30.0f});
        item->ReNumber = Bold(Ink(Label("ReNumber", t, {0.0f, -30.0f}, {60.0f, 24.0f}, "", 14)));
        item->button =
            ButtonBox("GetBtn", t, {50.0f, -30.0f}, {56.0f, 34.0f}, "Img_ButtonGreen", "Claim", 12);
        item->buttonImage = item->button->gameObject()->GetComponent<eng::Image>();
        item->NormalSprite = GameSprites::Get("Img_PopupBg");
        item->GetRewardSprite = GameSprites::Get("Img_ClaimActive");
        return card;
    });
}

}  // namespace

// The panel component sits on a host that stays active, while everything visible of the window
// hangs under the hidden panelRoot. Opening and closing can then switch the root without switching
// off the component.
LimitedActivityPanel* BuildEventScreen(eng::GameObject* canvas) {
    RegisterTemplates();
    eng::Transform* c = canvas->transform();
    eng::GameObject* host = FullScreen("LimitedActivityPanel", c);
    auto* panel = host->AddComponent<LimitedActivityPanel>();

    eng::Button* open =
        ButtonBox("LimitedActivityBtn", c, {-290.0f, 190.0f}, {150.0f, 90.0f}, "Img_TaskOpenButton", "", 0);
    auto* button = open->gameObject()->AddComponent<LimitedActivityBtn>();
    button->btnActivity = open;
    eng::Transform* b = open->transform();
    // The "Event" and "Soon" faces fill the same area of the button, and only the first starts
    // visible. The duration and tips texts are children of the button itself, so they do not
    // depend on which face shows.
    button->activityOpen = Box("activityOpen", b, {}, {150.0f, 90.0f});
    Bold(Label("Text", button->activityOpen->transform(), {0.0f, 20.0f}, {150.0f, 30.0f}, "Event", 22));
    button->activityNoOpen = Hidden(Box("activityNoOpen", b, {}, {150.0f, 90.0f}));
    Bold(Label("Text", button->activityNoOpen->transform(), {0.0f, 20.0f}, {150.0f, 30.0f}, "Soon", 22));
    button->txtDuration = Bold(Label("txtDuration", b, {0.0f, -15.0f}, {150.0f, 28.0f}, "", 18));
    button->txtTips = Label("txtTips", b, {0.0f, -40.0f}, {150.0f, 20.0f}, "", 12);
    button->Guide = Hidden(Box("Guide", b, {50.0f, -40.0f}, {50.0f, 50.0f}));
    Picture(button->Guide.get(), "Img_Hand");
    UnderUpgradeScreen(open, c);
    // The button starts switched off with everything under it, including the component just added
    // to it.
    open->gameObject()->SetActive(false);
    panel->activityButton = button;

    // The dark mask is the first child of the root and catches taps, so it covers the display
    // behind while the card, created after it, stays in front.
    eng::GameObject* root = Hidden(FullScreen("panelRoot", host->transform()));
    Picture(FullScreen("mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    panel->panelRoot = root;
    eng::GameObject* card = Box("card", root->transform(), {}, {680.0f, 900.0f});
    Panel(card, "Img_TaskPanelBg");
    eng::Transform* p = card->transform();
    panel->txtTitle = Bold(Ink(Label("txtTitle", p, {0.0f, 410.0f}, {500.0f, 56.0f}, "", 36)));
    panel->btnClose = ButtonBox("btnClose", p, {300.0f, 410.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->txtStatus = Ink(Label("txtStatus", p, {-120.0f, 350.0f}, {200.0f, 36.0f}, "", 24));
    panel->txtTimeDuration =
        Bold(Ink(Label("txtTimeDuration", p, {100.0f, 350.0f}, {240.0f, 36.0f}, "", 26)));
    eng::GameObject* bubble = Box("talk", p, {0.0f, 260.0f}, {560.0f, 100.0f});
    Panel(bubble, "Img_PopupBg");
    panel->txtTalk = Ink(Label("txtTalk", bubble->transform(), {}, {540.0f, 90.0f}, "", 20));
    // From this origin the columns stand at -195, -65, 65 and 195, centred on the 680 wide card.
    // The rows are at 140, -10 and -160, and the last one ends at -230, above the buttons whose
    // top edge is at -365.
    MilestoneCards(p, panel->RewardParent, panel->Item10, {-195.0f, 140.0f});
    // Enter and Get Rewards share one position, so at most one of them should be visible. Both are
    // hidden below.
    panel->btnEnter =
        ButtonBox("btnEnter", p, {0.0f, -400.0f}, {240.0f, 70.0f}, "Img_ButtonGreen", "Enter", 28);
    panel->btnGetIt =
        ButtonBox("btnGetIt", p, {0.0f, -400.0f}, {240.0f, 70.0f}, "Img_ClaimActive", "Get Rewards", 26);
    Hidden(panel->btnEnter->gameObject());
    Hidden(panel->btnGetIt->gameObject());

    // The leaderboard's reward window, which the event screen asks to rank an ended period.
    panel->leaderboardRewards = BuildLeaderboardRewards(c);
    return panel;
}

// The slim display goes beneath the other children of the canvas, but its reward window is a
// separate child of the canvas, not of the display.
LimitedActivityScenceUI* BuildEventDisplay(eng::GameObject* canvas) {
    RegisterTemplates();
    eng::Transform* c = canvas->transform();
    eng::GameObject* host = Box("LimitedActivityScenceUI", c, {0.0f, 430.0f}, {680.0f, 160.0f});
    // Under every screen of the display.
    host->transform()->SetAsFirstSibling();
    auto* hud = host->AddComponent<LimitedActivityScenceUI>();
    eng::Transform* h = host->transform();
    hud->ClockTimeText = Bold(Label("ClockTimeText", h, {-250.0f, 55.0f}, {160.0f, 30.0f}, "", 20));
    hud->NextRewardSlider = BarSlider("NextRewardSlider", h, {-20.0f, 55.0f}, {280.0f, 20.0f});
    eng::GameObject* points = Box("RewardPoints", h, {-20.0f, 75.0f}, {280.0f, 16.0f});
    eng::HorizontalLayoutGroup* row = points->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(8.0f);
    hud->RewardPoint = Hidden(Box("RewardPoint", points->transform(), {}, {14.0f, 14.0f}))->transform();
    // Finds the marker registered at the top of this function, so the registration has to come
    // first. The same holds for the task card below.
    hud->rewardPointTemplate = eng::Templates::Find(kMarker);
    hud->MoneyText = Bold(Label("MoneyText", h, {-20.0f, 30.0f}, {280.0f, 24.0f}, "", 16));
    eng::GameObject* next = Box("NextRewardResourcesParent", h, {170.0f, 55.0f}, {50.0f, 50.0f});
    for (ResourcesType kind : kRewardKinds) {
        eng::GameObject* icon =
            Hidden(Box(std::string(eng::EnumName(kind)).c_str(), next->transform(), {}, {44.0f, 44.0f}));
        Picture(icon, ResourceSprite(kind));
    }
    // A tenth icon named "Card" beside those named after their kinds. It uses the epic card's
    // picture.
    Picture(Hidden(Box("Card", next->transform(), {}, {44.0f, 44.0f})),
            ResourceSprite(ResourcesType::EpicCard));
    hud->NextRewardResourcesParent = next->transform();
    hud->NextRewardNumberText =
        Bold(Label("NextRewardNumberText", h, {170.0f, 25.0f}, {80.0f, 24.0f}, "", 16));
    hud->ShowRewardPlaneBtn =
        ButtonBox("ShowRewardPlaneBtn", h, {260.0f, 55.0f}, {80.0f, 50.0f}, "Img_ButtonGreen", "Rewards", 14);

    eng::GameObject* tasks = Box("taskMgr", h, {-255.0f, -45.0f}, {510.0f, 110.0f});
    auto* list = tasks->AddComponent<LimitedActivityTaskMgr>();
    list->cardTemplate = eng::Templates::Find(kTaskCard);
    hud->taskMgr = list;

    // Parented to the canvas because the display's host is its first sibling: as a child of the
    // host, this window would be drawn under the other screens too. It stays hidden until opened.
    eng::GameObject* plane = Hidden(FullScreen("RewardPlane", c));
    Picture(FullScreen("mask", plane->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    hud->RewardPlane = plane;
    eng::GameObject* card = Box("card", plane->transform(), {}, {680.0f, 760.0f});
    Panel(card, "Img_TaskPanelBg");
    eng::Transform* p = card->transform();
    hud->RewardClockText = Bold(Ink(Label("RewardClockText", p, {0.0f, 330.0f}, {300.0f, 36.0f}, "", 26)));
    hud->CloseRewardPlaneBtn1 =
        ButtonBox("CloseRewardPlaneBtn1", p, {300.0f, 340.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    hud->CloseRewardPlaneBtn2 =
        ButtonBox("CloseRewardPlaneBtn2", p, {0.0f, -330.0f}, {200.0f, 64.0f}, "Img_ButtonGreen", "OK", 26);
    // The same grid as in the event screen, started higher at 230, so its last row ends at -140
    // and leaves room for the OK button at -330.
    MilestoneCards(p, hud->RewardParent, hud->Item10, {-195.0f, 230.0f});
    return hud;
}

}  // namespace scenes
