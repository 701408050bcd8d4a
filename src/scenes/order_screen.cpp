/*
 * Builds the whole order screen in code: the open button on the canvas, the dimming mask, the
 * window and a scrolling list of four cards. Each builder creates a card's objects, attaches its
 * component and stores the parts in the component's fields, so later state changes are a matter of
 * switching prepared objects on and off. Alternatives such as accept, wait and claim often share
 * one spot, and the starting visibility set here keeps them from overlapping. BuildOrderScreen
 * ties the cards and the button to the panel and registers the completed order count.
 */
#include "scenes/order_screen.h"

#include <cstdint>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/ledger/figure_board.h"
#include "meta_screens/order_figures.h"
#include "meta_screens/order_panel.h"
#include "publisher/offers/ad_button.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"

namespace scenes {

namespace {

constexpr float kCardWidth = 640.0f;
// The kinds a reward line's icon switcher is built with. A new kind of reward on the selected or
// fixed card has to be added here too.
constexpr std::initializer_list<ResourcesType> kRewardKinds = {
    ResourcesType::Money,     ResourcesType::Coin,      ResourcesType::Diamond,  ResourcesType::Ticket,
    ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest};

// One icon and amount, 150 wide. The icon covers x -70 to -30 and the text -25 to 75, so the two
// don't touch. The amount is left-aligned and grows away from the icon.
OrderRewardItem* RewardLine(const std::string& name, eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* go = Box(name.c_str(), parent, position, {150.0f, 48.0f});
    auto* line = go->AddComponent<OrderRewardItem>();
    line->cIcons = IconSwitcher(go, kRewardKinds, {-50.0f, 0.0f}, {40.0f, 40.0f});
    line->txtValue = Bold(Ink(Label("txtValue", go->transform(), {25.0f, 0.0f}, {100.0f, 44.0f}, "0", 22,
                                    eng::TextAnchor::MiddleLeft)));
    // Lines start hidden, so an order with fewer rewards than lines shows no stray zeros; whoever
    // fills a line must also activate it.
    go->SetActive(false);
    return line;
}

// The card of the customer offer. The heads stay at the top in every state, while unlockStatus and
// cdStatus share the 300 high area below and take turns. Heads are appended in slot order at x =
// -200 + 200 * i, giving -200, 0 and 200; a fourth would land at 400, past the card's edge at 320,
// so a larger kOfferSize needs a new layout.
OrderSelectedCard* BuildSelectedCard(eng::Transform* list) {
    eng::GameObject* root = Box("OrderSelectedCard", list, {}, {kCardWidth, 470.0f});
    Sliced(root, "Img_TaskRowBg");
    auto* card = root->AddComponent<OrderSelectedCard>();
    eng::Transform* t = root->transform();
    Bold(Ink(Label("title", t, {0.0f, 205.0f}, {500.0f, 44.0f}, "Customer orders", 28)));

    // The three customers.
    for (int i = 0; i < OrderSelectedCard::kOfferSize; ++i)
        card->heads.emplace_back(CustomerHead(t, i, {-200.0f + 200.0f * static_cast<float>(i), 130.0f}));

    // The offer and the accepted order.
    eng::GameObject* unlock = Box("unlockStatus", t, {0.0f, -60.0f}, {kCardWidth, 300.0f});
    card->unlockStatus = unlock;
    eng::Transform* u = unlock->transform();
    card->linesTips = Box("linesTips", u, {0.0f, 110.0f}, {560.0f, 44.0f});
    card->txtLines = Ink(Label("txtLines", card->linesTips->transform(), {}, {560.0f, 44.0f}, "", 20));
    card->bestOrder = Hidden(Box("bestOrder", u, {260.0f, 110.0f}, {60.0f, 30.0f}));
    Bold(Label("Text", card->bestOrder->transform(), {}, {60.0f, 30.0f}, "BEST", 16));
    Ink(Label("needLabel", u, {-220.0f, 60.0f}, {120.0f, 40.0f}, "Boxes", 22));
    card->txtCheeseNeed = Bold(Ink(Label("txtCheeseNeed", u, {-220.0f, 25.0f}, {120.0f, 40.0f}, "0", 30)));
    // Normal, workshop and chest rewards all occupy this same 420 x 60 area. The normal one starts
    // visible and the other two hidden; showing two at once would draw them over each other.
    card->normalReward = Box("normalReward", u, {80.0f, 45.0f}, {420.0f, 60.0f});
    for (int i = 0; i < 3; ++i)
        card->orderRewardItems.emplace_back(RewardLine("reward" + std::to_string(i),
                                                       card->normalReward->transform(),
                                                       {-140.0f + 140.0f * static_cast<float>(i), 0.0f}));
    card->workshowReward = Hidden(Box("workshowReward", u, {80.0f, 45.0f}, {420.0f, 60.0f}));
    // The two workshop icons share one spot left of the amount, so both start hidden and one at a
    // time can be shown.
    card->sideDishes =
        Hidden(Box("sideDishes", card->workshowReward->transform(), {-60.0f, 0.0f}, {40.0f, 40.0f}));
    card->seasoning =
        Hidden(Box("seasoning", card->workshowReward->transform(), {-60.0f, 0.0f}, {40.0f, 40.0f}));
    card->txtWorkshop = Bold(Ink(
        Label("txtWorkshop", card->workshowReward->transform(), {20.0f, 0.0f}, {100.0f, 44.0f}, "0", 22)));
    card->chestStatus = Hidden(Box("chestStatus", u, {80.0f, 45.0f}, {420.0f, 60.0f}));
    card->txtNeed =
        Ink(Label("txtNeed", card->chestStatus->transform(), {-150.0f, 0.0f}, {100.0f, 40.0f}, "", 22));
    eng::GameObject* chestLines =
        Box("chestLines", card->chestStatus->transform(), {60.0f, 0.0f}, {300.0f, 40.0f});
    card->txtChestLines = Ink(Label("txtChestLines", chestLines->transform(), {}, {300.0f, 40.0f}, "", 18));
    // The switcher sits on chestStatus itself, so its icon disappears with that reward view. It is
    // built with chest kinds alone, unlike the reward lines.
    card->chestIcon =
        IconSwitcher(card->chestStatus.get(),
                     {ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest},
                     {-60.0f, 0.0f}, {48.0f, 48.0f});

    // The progress bar hangs on unlockStatus, not on orderUnAccept, so it stays in view when the
    // accept buttons are switched off.
    eng::GameObject* progress = Box("progress", u, {0.0f, -30.0f}, {400.0f, 30.0f});
    card->imgProgress = ProgressFill("imgProgress", progress->transform(), {}, {400.0f, 30.0f});
    card->txtProValue =
        Bold(Label("txtProValue", progress->transform(), {-60.0f, 0.0f}, {200.0f, 30.0f}, "0/0", 18));
    card->txtProPercent =
        Bold(Label("txtProPercent", progress->transform(), {120.0f, 0.0f}, {100.0f, 30.0f}, "0%", 18));

    // Groups everything that belongs to an order not yet accepted, so one switch removes it all.
    // btnWait and btnClaim are its siblings at the same height, y -100, and need this group hidden
    // before they are shown.
    eng::GameObject* unaccepted = Box("orderUnAccept", u, {0.0f, -100.0f}, {kCardWidth, 80.0f});
    card->orderUnAccept = unaccepted;
    eng::Transform* a = unaccepted->transform();
    card->normalOrderTips = Box("normalOrderTips", a, {0.0f, 45.0f}, {300.0f, 20.0f});
    card->btnAccept =
        ButtonBox("btnAccept", a, {-110.0f, 0.0f}, {200.0f, 70.0f}, "Img_ButtonGreen", "Accept", 26);
    card->btnAdDuble = OfferButton("btnAdDuble", a, {120.0f, 0.0f}, {200.0f, 70.0f}, "Accept x2");
    // The centred button spans x -110 to 110, while btnAccept spans -210 to -10 and btnAdDuble 20
    // to 220. It overlaps both, so it is a replacement for the pair and starts hidden.
    card->btnAdAccept = OfferButton("btnAdAccept", a, {0.0f, 0.0f}, {220.0f, 70.0f}, "Accept");
    Hidden(card->btnAdAccept->gameObject());
    // The hand has the same x as btnAccept, -110, and has to move along if that button is moved.
    card->acceptGuide = Hidden(Box("acceptGuide", a, {-110.0f, -50.0f}, {60.0f, 60.0f}));
    Picture(card->acceptGuide.get(), "Img_Hand");
    card->btnWait = Hidden(Box("btnWait", u, {0.0f, -100.0f}, {240.0f, 70.0f}));
    Sliced(card->btnWait.get(), "Img_ClaimNotActive");
    Bold(Label("Text", card->btnWait->transform(), {}, {240.0f, 70.0f}, "Delivering...", 24));
    card->btnClaim =
        ButtonBox("btnClaim", u, {0.0f, -100.0f}, {240.0f, 70.0f}, "Img_ClaimActive", "Claim", 28);
    Hidden(card->btnClaim->gameObject());

    // The cooldown.
    eng::GameObject* cd = Hidden(Box("cdStatus", t, {0.0f, -60.0f}, {kCardWidth, 300.0f}));
    card->cdStatus = cd;
    Ink(Label("cdTitle", cd->transform(), {0.0f, 80.0f}, {500.0f, 40.0f}, "New customers in", 24));
    card->txtCdValue =
        Bold(Ink(Label("txtCdValue", cd->transform(), {0.0f, 30.0f}, {300.0f, 50.0f}, "0s", 36)));
    // The button has no caption of its own: the price text and the currency icon, both children of
    // it, fill its face.
    card->btnClearCd = ButtonBox("btnClearCd", cd->transform(), {-120.0f, -60.0f}, {200.0f, 70.0f},
                                 "Img_ButtonGreen", "", 0);
    card->txtClearCdUse =
        Bold(Label("txtClearCdUse", card->btnClearCd->transform(), {20.0f, 0.0f}, {120.0f, 60.0f}, "0", 26));
    // The currencies the price can be shown in. Charging in another kind means extending this
    // list.
    card->usedIcon = IconSwitcher(card->btnClearCd->gameObject(),
                                  {ResourcesType::Diamond, ResourcesType::Coin, ResourcesType::Money},
                                  {-50.0f, 0.0f}, {40.0f, 40.0f});
    card->btnAdClearCd =
        OfferButton("btnAdClearCd", cd->transform(), {120.0f, -60.0f}, {200.0f, 70.0f}, "Skip");
    return card;
}

// The standing order's card has two levels of alternatives. The outer one is lockStatus against
// unlockStatus; inside unlockStatus, normalStatus and cdStatus take turns. It starts unlocked, in
// the normal state, with nothing accepted.
OrderFixedCard* BuildFixedCard(eng::Transform* list) {
    eng::GameObject* root = Box("OrderFixedCard", list, {}, {kCardWidth, OrderFixedCard::kUnlockSizeY});
    Sliced(root, "Img_TaskRowBg");
    auto* card = root->AddComponent<OrderFixedCard>();
    // Keeps the rect of the card's root, the object created at the unlocked height, so the height
    // can be reached through the component.
    card->itemBg = Rect(root);
    eng::Transform* t = root->transform();
    Bold(Ink(Label("title", t, {-180.0f, 80.0f}, {260.0f, 40.0f}, "Standing order", 24)));
    card->lockStatus = Hidden(Box("lockStatus", t, {0.0f, -10.0f}, {kCardWidth, 80.0f}));
    Ink(Label("Text", card->lockStatus->transform(), {}, {600.0f, 60.0f},
              "Upgrade the order trucks to unlock", 22));
    eng::GameObject* unlock = Box("unlockStatus", t, {0.0f, -20.0f}, {kCardWidth, 170.0f});
    card->unlockStatus = unlock;
    eng::Transform* u = unlock->transform();
    // Both auto buttons occupy one spot, with Auto On showing first. They hang on unlockStatus
    // rather than normalStatus, so they remain usable during the cooldown.
    card->btnAutoOn =
        ButtonBox("btnAutoOn", u, {230.0f, 100.0f}, {130.0f, 44.0f}, "Img_ButtonGreen", "Auto On", 20);
    card->btnAutoOff =
        ButtonBox("btnAutoOff", u, {230.0f, 100.0f}, {130.0f, 44.0f}, "Img_ClaimNotActive", "Auto Off", 20);
    Hidden(card->btnAutoOff->gameObject());

    eng::GameObject* normal = Box("normalStatus", u, {}, {kCardWidth, 150.0f});
    card->normalStatus = normal;
    eng::Transform* n = normal->transform();
    for (int i = 0; i < 2; ++i)
        card->orderRewardItems.emplace_back(
            RewardLine("reward" + std::to_string(i), n, {-200.0f + 150.0f * static_cast<float>(i), 30.0f}));
    eng::GameObject* progress = Box("progress", n, {-100.0f, -35.0f}, {360.0f, 28.0f});
    card->imgProgress = ProgressFill("imgProgress", progress->transform(), {}, {360.0f, 28.0f});
    card->txtProValue =
        Bold(Label("txtProValue", progress->transform(), {-60.0f, 0.0f}, {200.0f, 28.0f}, "0/0", 18));
    card->txtProPercent =
        Bold(Label("txtProPercent", progress->transform(), {120.0f, 0.0f}, {100.0f, 28.0f}, "0%", 18));
    // Accept, wait and claim share this position and size. Accept starts visible, the other two
    // hidden, and moving one means moving all three.
    card->btnAccept =
        ButtonBox("btnAccept", n, {200.0f, -20.0f}, {180.0f, 64.0f}, "Img_ButtonGreen", "Accept", 24);
    card->btnWait = Hidden(Box("btnWait", n, {200.0f, -20.0f}, {180.0f, 64.0f}));
    Sliced(card->btnWait.get(), "Img_ClaimNotActive");
    Bold(Label("Text", card->btnWait->transform(), {}, {180.0f, 64.0f}, "Delivering...", 20));
    card->btnClaim =
        ButtonBox("btnClaim", n, {200.0f, -20.0f}, {180.0f, 64.0f}, "Img_ClaimActive", "Claim", 24);
    Hidden(card->btnClaim->gameObject());

    // Fills the same 640 x 150 area as normalStatus. Hiding that one also takes away its rewards,
    // progress and three buttons, so the cooldown needs no further switching.
    eng::GameObject* cd = Hidden(Box("cdStatus", u, {}, {kCardWidth, 150.0f}));
    card->cdStatus = cd;
    Ink(Label("cdTitle", cd->transform(), {0.0f, 20.0f}, {400.0f, 40.0f}, "Next order in", 22));
    card->txtTimeCd =
        Bold(Ink(Label("txtTimeCd", cd->transform(), {0.0f, -25.0f}, {300.0f, 50.0f}, "00:00", 32)));
    return card;
}

// The workshop order's card, with either the accept button or the progress bar on its right side.
OrderWorkshopCard* BuildWorkshopCard(eng::Transform* list) {
    eng::GameObject* root = Box("OrderWorkshopCard", list, {}, {kCardWidth, 130.0f});
    Sliced(root, "Img_TaskRowBg");
    auto* card = root->AddComponent<OrderWorkshopCard>();
    eng::Transform* t = root->transform();
    Bold(Ink(Label("title", t, {-180.0f, 35.0f}, {260.0f, 40.0f}, "Workshop order", 24)));
    card->txtOrderNeed = Bold(Ink(Label("txtOrderNeed", t, {-180.0f, -15.0f}, {260.0f, 40.0f}, "", 26)));
    card->btnAccept =
        ButtonBox("btnAccept", t, {200.0f, 0.0f}, {180.0f, 64.0f}, "Img_ButtonGreen", "Accept", 24);
    // The bar spans x -50 to 290 and so runs under the accept button at 110 to 290. It starts
    // hidden and should be swapped with the button, not added to it.
    eng::GameObject* progress = Hidden(Box("progress", t, {120.0f, 0.0f}, {340.0f, 28.0f}));
    card->progress = progress;
    card->imgProgress = ProgressFill("imgProgress", progress->transform(), {}, {340.0f, 28.0f});
    card->txtOrderValue =
        Bold(Label("txtOrderValue", progress->transform(), {-60.0f, 0.0f}, {200.0f, 28.0f}, "0/0", 18));
    card->txtProgressValue =
        Bold(Label("txtProgressValue", progress->transform(), {110.0f, 0.0f}, {100.0f, 28.0f}, "0%", 18));
    // The whole card starts hidden, unlike the other three, and has to be activated through its
    // component's object once there is a workshop order to show.
    root->SetActive(false);
    return card;
}

// The stock card: quantity on the left, reserve bar and estimated value on the right. It has no
// alternative states, so nothing on it starts hidden.
OrderReserveCard* BuildReserveCard(eng::Transform* list) {
    eng::GameObject* root = Box("OrderReserveCard", list, {}, {kCardWidth, 120.0f});
    Sliced(root, "Img_TaskRowBg");
    auto* card = root->AddComponent<OrderReserveCard>();
    eng::Transform* t = root->transform();
    Bold(Ink(Label("title", t, {-200.0f, 30.0f}, {220.0f, 40.0f}, "In stock", 24)));
    card->txtQty = Bold(Ink(Label("txtQty", t, {-200.0f, -15.0f}, {200.0f, 40.0f}, "0", 28)));
    eng::GameObject* bar = Box("progress", t, {80.0f, 20.0f}, {300.0f, 26.0f});
    card->imgProgress = ProgressFill("imgProgress", bar->transform(), {}, {300.0f, 26.0f});
    card->txtReserve = Bold(Label("txtReserve", bar->transform(), {-60.0f, 0.0f}, {150.0f, 26.0f}, "0", 18));
    card->txtProPercent =
        Bold(Label("txtProPercent", bar->transform(), {100.0f, 0.0f}, {100.0f, 26.0f}, "0%", 18));
    card->txtEstimatedValue =
        Bold(Ink(Label("txtEstimatedValue", t, {80.0f, -25.0f}, {300.0f, 36.0f}, "0", 24)));
    return card;
}

}  // namespace

// Makes an outer box named as asked and a child "fill" of the same size, and returns the child's
// image. Hiding the returned image's object therefore leaves the outer box, and its background if
// any, in place.
eng::Image* ProgressFill(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                         bool withBar) {
    eng::GameObject* bar = Box(name, parent, position, size);
    // Without a bar the outer box stays empty and just carries the fill, for callers that bring
    // their own background.
    if (withBar) Picture(bar, "Img_SliderBg");
    eng::Image* fill = Picture(Box("fill", bar->transform(), {}, size), "Img_SliderFill");
    // Type, method and origin together make the fill amount a share of the width counted from the
    // left: 0.25 on a 400 wide bar shows the first 100. It starts at zero, so nothing is drawn
    // until the first update.
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    fill->SetFillAmount(0.0f);
    return fill;
}

// A button with three interchangeable faces, one for each way the offer can be taken. The button's
// own caption is empty because the text belongs to the faces, which here differ in name alone and
// carry the same caption.
AdButton* OfferButton(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                      const char* caption) {
    eng::Button* button = ButtonBox(name, parent, position, size, "Img_ClaimGo", "", 0);
    auto* offer = button->gameObject()->AddComponent<AdButton>();
    const auto look = [&](const char* lookName, const char* text) {
        eng::GameObject* go = Box(lookName, button->transform(), {}, size);
        Bold(Label("Text", go->transform(), {}, size, text, 22));
        // All faces start inactive, so the button is a bare background until one of them is
        // switched on; two active at once would print the caption twice.
        go->SetActive(false);
        return go;
    };
    offer->freeStatus = look("freeStatus", caption);
    offer->ticketStatus = look("ticketStatus", caption);
    offer->adStatus = look("adStatus", caption);
    return offer;
}

// One customer's button, with the item component on the same object. The slot number goes into the
// object's name alone; where the head stands is up to the caller.
OrderSelectedItem* CustomerHead(eng::Transform* parent, int slot, eng::Vector2 position) {
    const std::string name = "head" + std::to_string(slot);
    eng::Button* button = ButtonBox(name.c_str(), parent, position, {110.0f, 90.0f}, "Img_TaskRowBg", "", 0);
    auto* head = button->gameObject()->AddComponent<OrderSelectedItem>();
    head->m_cBtnSelected = button;
    // The button's own image is the background to swap. normalBg is the sprite the button was
    // created with, so returning to it after a selection restores the first look exactly.
    head->itemBg = button->GetComponent<eng::Image>();
    head->normalBg = GameSprites::Get("Img_TaskRowBg");
    head->selectBg = GameSprites::Get("Img_BatchRowBg");
    head->headIcon = Picture(Box("headIcon", button->transform(), {}, {70.0f, 70.0f}), "Img_Mask",
                             eng::Color(0.95f, 0.8f, 0.6f, 1.0f));
    // The marker is centred at y -52, just under the button's lower edge at -45, so it doesn't
    // cover the icon.
    head->selectedStatus = Hidden(Box("selectedStatus", button->transform(), {0.0f, -52.0f}, {60.0f, 10.0f}));
    Picture(head->selectedStatus.get(), "Img_SliderFill");
    // Same size as the button, so the half-transparent black dims the entire head when it is
    // shown.
    head->lockMask = Hidden(Box("lockMask", button->transform(), {}, {110.0f, 90.0f}));
    Picture(head->lockMask.get(), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.5f));
    return head;
}

// Assembles the screen closed and returns its panel. The panel component lives on the host, which
// stays active; opening and closing concern the mask and the root below it.
OrderPanel* BuildOrderScreen(eng::GameObject* canvas) {
    eng::GameObject* host = FullScreen("OrderPanel", canvas->transform());
    auto* panel = host->AddComponent<OrderPanel>();
    eng::Transform* h = host->transform();

    // The button on the display, with the badge and the slider of the accepted order. It belongs to the
    // display's layer, under every screen, so it sits on the canvas rather than on the order screen.
    eng::Button* open = ButtonBox("OrderShowBtn", canvas->transform(), {-290.0f, -80.0f}, {150.0f, 110.0f},
                                  "Img_TaskOpenButton", "Orders", 28);
    auto* showBtn = open->gameObject()->AddComponent<OrderShowBtn>();
    // The cooldown badge is an object of its own above the button, so it can be hidden without
    // affecting the button or the slider below.
    eng::GameObject* badge = Hidden(Box("cdItem", open->transform(), {0.0f, 70.0f}, {140.0f, 36.0f}));
    auto* cdItem = badge->AddComponent<OrderSelectedCdItem>();
    cdItem->imgProgress = ProgressFill("imgProgress", badge->transform(), {}, {140.0f, 36.0f});
    cdItem->txtCdValue = Bold(Label("txtCdValue", badge->transform(), {}, {140.0f, 36.0f}, "00:00", 20));
    showBtn->cdItem = cdItem;
    eng::Slider* slider = BarSlider("MainUiOrderSlider", open->transform(), {0.0f, -65.0f}, {140.0f, 18.0f});
    slider->gameObject()->SetActive(false);
    showBtn->MainUiOrderSlider = slider;
    // The button is handed over through the panel's call as well as its field, after its badge and
    // slider are set, so the panel never receives a half-built one.
    panel->AddShowBtn(showBtn);
    panel->orderShowBtn = showBtn;

    eng::GameObject* mask = FullScreen("mask", h);
    // The mask covers the full screen and takes pointer hits, so a click beside the window doesn't
    // reach the display below.
    Picture(mask, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
    panel->mask = mask;
    eng::GameObject* root = Box("root", mask->transform(), {0.0f, -20.0f}, {700.0f, 960.0f});
    Sliced(root, "Img_TaskPanelBg")->SetRaycastTarget(true);
    panel->root = root;
    eng::Transform* r = root->transform();
    Bold(Ink(Label("title", r, {0.0f, 430.0f}, {500.0f, 60.0f}, "ORDERS", 40)));
    panel->btnClose = ButtonBox("btnClose", r, {300.0f, 440.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->orderBg = Rect(Box("orderBg", r, {0.0f, -420.0f}, {660.0f, OrderPanel::kLockBgHeight}));

    eng::GameObject* area = Box("scrollview", r, {0.0f, -40.0f}, {680.0f, 840.0f});
    auto* scroll = area->AddComponent<eng::ScrollRect>();
    // The viewport matches the scroll area's size and clips the list to it. Without the clip,
    // cards scrolled out would be drawn over the title and beyond the window.
    eng::GameObject* viewport = Box("Viewport", area->transform(), {}, {680.0f, 840.0f});
    viewport->AddComponent<eng::RectMask2D>();
    eng::Transform* list = StackedList(scroll, viewport, kCardWidth, 12.0f);
    panel->scrollview = scroll;
    // The cards are created without a position and enter the list in this order. Three of them add
    // up to 720 (470, 130 and 120) of the 840 high viewport before the fixed card is counted,
    // hence the scrolling.
    panel->orderSelected = BuildSelectedCard(list);
    panel->orderFixed = BuildFixedCard(list);
    panel->orderWorkshop = BuildWorkshopCard(list);
    // The panel keeps no pointer to this card, so it can't be reached through a panel field as the
    // other three can.
    BuildReserveCard(list);

    // Both are switched off, and the root is a child of the mask, so opening has to activate both:
    // with the mask alone the screen would darken without a window.
    root->SetActive(false);
    mask->SetActive(false);

    // Completed orders ("OrderFinish"), as the status line and the ledger show them.
    const eng::Ref<OrderPanel> ref(panel);
    // The function reads the count each time it is called, so the figure follows orderSaveNumb
    // instead of keeping the value at build time. The braces make the compiler reject a type that
    // would not fit into 64 signed bits.
    FigureBoard::Current().Add(order_figures::kOrders, panel,
                               [ref] { return FigureValue(std::int64_t{ref->orderSaveNumb}); });
    return panel;
}

}  // namespace scenes
