/*
 * Builds the workshop screen's object tree in code and stores its pieces in the fields of the
 * components that drive them. BuildFoodWorkshopScreen leads: it registers the menu entry's
 * template, makes the show button, the dimmed root and the three tab bodies, and last adds figures
 * that are read through callbacks. The helpers above it each build one part and return what a
 * field needs. Texts start empty or as placeholders such as "0/0", and most pieces outside the
 * first state start hidden.
 */
#include "scenes/food_workshop_screen.h"

#include <cstdint>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_workshop_card.h"
#include "meta_screens/workshop_figures.h"
#include "publisher/offers/ad_button.h"
#include "scenes/managers_screen.h"
#include "scenes/order_screen.h"
#include "scenes/ui_build.h"
#include "screens/director_card.h"

namespace scenes {

namespace {

// The order card and the orders and managers tabs are this wide, leaving 30 on either side of the
// 700 wide body; a menu entry is 20 narrower, at 620.
constexpr float kCardWidth = 640.0f;
// Stars places the first star at -60, which centres exactly five: -60, -30, 0, 30 and 60 in a row
// 150 wide. Another count would widen the row but leave the stars off centre.
constexpr int kStars = 5;

// Returns the row and not the stars, so a caller reaches them as its children, Star0 to Star4 from
// left to right. They start hidden, so the row looks empty until some are shown.
eng::Transform* Stars(eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* row = Box("starParent", parent, position, {30.0f * kStars, 30.0f});
    for (int i = 0; i < kStars; ++i)
        Hidden(Picture(Box(("Star" + std::to_string(i)).c_str(), row->transform(),
                           {-60.0f + 30.0f * static_cast<float>(i), 0.0f}, {28.0f, 28.0f}),
                       "Img_StarOn")
                   ->gameObject());
    return row->transform();
}

// Builds one ingredient's need and fills its fields. Measured from the centre of the 180 wide box,
// the icon spans -85 to -45, the amount -40 to 60 and the mark 62 to 88, so a wider amount label
// would run into the mark.
FoodRequiredItem* Line(const char* name, eng::Transform* parent, eng::Vector2 position, const char* icon) {
    eng::GameObject* go = Box(name, parent, position, {180.0f, 44.0f});
    auto* line = go->AddComponent<FoodRequiredItem>();
    line->imgMaterialIcon =
        Picture(Box("imgMaterialIcon", go->transform(), {-65.0f, 0.0f}, {40.0f, 40.0f}), icon);
    line->txtMaterialValue =
        Bold(Ink(Label("txtMaterialValue", go->transform(), {10.0f, 0.0f}, {100.0f, 40.0f}, "0/0", 20)));
    line->itemStatus = Hidden(Box("itemStatus", go->transform(), {75.0f, 0.0f}, {26.0f, 26.0f}));
    Picture(line->itemStatus.get(), "Img_SwitchOn");
    return line;
}

// Has two uses in BuildFoodWorkshopScreen: as the template's factory, and called directly for the
// menu's first entry. The root has no parent, so a direct caller has to place it.
eng::GameObject* BuildFoodItemObject() {
    eng::GameObject* root = eng::ui::CreateObject("FoodItem", nullptr);
    Rect(root)->SetSizeDelta({kCardWidth - 20.0f, 150.0f});
    Sliced(root, "Img_TaskRowBg");
    auto* item = root->AddComponent<FoodItem>();
    eng::Transform* t = root->transform();
    item->imgFoodIcon = Picture(Box("imgFoodIcon", t, {-240.0f, 0.0f}, {100.0f, 100.0f}), "Img_Mask",
                                eng::Color(0.95f, 0.8f, 0.45f, 1.0f));
    item->txtName = Bold(Ink(Label("txtName", t, {-60.0f, 45.0f}, {240.0f, 36.0f}, "", 24)));
    item->foodStar = Stars(t, {-60.0f, 12.0f});
    // The needs and the cooking time hang under this one object and switch together; txtAch stays
    // outside it.
    item->unlockStatus = Box("unlockStatus", t, {60.0f, -30.0f}, {480.0f, 70.0f});
    eng::Transform* u = item->unlockStatus->transform();
    item->txtCheeseNeed = Ink(Label("txtCheeseNeed", u, {-140.0f, 0.0f}, {80.0f, 36.0f}, "0", 20));
    item->txtSideDishesNeed = Ink(Label("txtSideDishesNeed", u, {-60.0f, 0.0f}, {80.0f, 36.0f}, "0", 20));
    item->txtSeasoningNeed = Ink(Label("txtSeasoningNeed", u, {20.0f, 0.0f}, {80.0f, 36.0f}, "0", 20));
    item->txtCookingTime = Ink(Label("txtCookingTime", u, {120.0f, 0.0f}, {120.0f, 36.0f}, "", 20));
    item->txtAch = Bold(Ink(Label("txtAch", t, {240.0f, 45.0f}, {100.0f, 36.0f}, "0", 22)));
    // Covers the entry's full 620 by 150 and holds the grey icon and the condition text, so the
    // locked look switches with this one object. The grey icon has the place and size of
    // imgFoodIcon and lies exactly over it.
    item->lockMask = Hidden(Box("lockMask", t, {}, {kCardWidth - 20.0f, 150.0f}));
    Picture(item->lockMask.get(), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.45f));
    item->imgGrayIcon =
        Picture(Box("imgGrayIcon", item->lockMask->transform(), {-240.0f, 0.0f}, {100.0f, 100.0f}),
                "Img_Mask", eng::Color(0.5f, 0.5f, 0.5f, 1.0f));
    item->txtCondition =
        Bold(Label("txtCondition", item->lockMask->transform(), {60.0f, -30.0f}, {460.0f, 40.0f}, "", 20));
    // A child of the entry and not of lockMask, so it can show with or without the mask.
    item->reddot = Hidden(Box("reddot", t, {290.0f, 55.0f}, {24.0f, 24.0f}));
    Picture(item->reddot.get(), "Img_Mask", eng::Color(0.9f, 0.2f, 0.2f, 1.0f));
    return root;
}

// Leaves the card in its offer state: the customers, Accept and the refresh button are visible,
// while the progress, cooking and claim pieces are hidden. The states share one tree, and the card
// switches between them through the fields set here.
FoodOrderCard* BuildFoodOrderCard(eng::Transform* parent) {
    eng::GameObject* root = Box("FoodOrderCard", parent, {}, {kCardWidth, FoodOrderCard::kOfferHeight});
    auto* card = root->AddComponent<FoodOrderCard>();
    eng::Transform* t = root->transform();
    eng::GameObject* bg = Box("rectBg", t, {0.0f, -40.0f}, {kCardWidth, FoodOrderCard::kOfferBgHeight});
    Sliced(bg, "Img_TaskRowBg");
    card->rectBg = Rect(bg);

    // The three customers.
    eng::GameObject* bar = Box("selectedBar", t, {0.0f, 320.0f}, {kCardWidth, 110.0f});
    card->selectedBar = bar;
    // The spacing suits an offer of three: heads 0, 1 and 2 stand at -200, 0 and 200. A head's
    // place in the list equals the index given to CustomerHead.
    for (int i = 0; i < FoodOrderCard::kOfferSize; ++i)
        card->lstSelectedItems.emplace_back(
            CustomerHead(bar->transform(), i, {-200.0f + 200.0f * static_cast<float>(i), 0.0f}));

    // The dish, the customer and the rewards.
    card->imgFoodIcon = Picture(Box("imgFoodIcon", t, {-220.0f, 170.0f}, {140.0f, 140.0f}), "Img_Mask",
                                eng::Color(0.95f, 0.8f, 0.45f, 1.0f));
    card->txtFoodName = Bold(Ink(Label("txtFoodName", t, {0.0f, 220.0f}, {260.0f, 40.0f}, "", 28)));
    card->starParent = Stars(t, {0.0f, 185.0f});
    card->imgCustomerIcon = Picture(Box("imgCustomerIcon", t, {230.0f, 170.0f}, {110.0f, 140.0f}), "Img_Mask",
                                    eng::Color(0.85f, 0.7f, 0.55f, 1.0f));
    card->txtCustomerTall = Ink(Label("txtCustomerTall", t, {0.0f, 140.0f}, {300.0f, 44.0f}, "", 18));
    card->txtCookingTime = Ink(Label("txtCookingTime", t, {0.0f, 105.0f}, {260.0f, 32.0f}, "", 20));
    Picture(Box("moneyIcon", t, {-120.0f, 65.0f}, {36.0f, 36.0f}), ResourceSprite(ResourcesType::Money));
    card->txtRMoney = Bold(Ink(Label("txtRMoney", t, {-50.0f, 65.0f}, {110.0f, 36.0f}, "0", 22)));
    Picture(Box("achIcon", t, {60.0f, 65.0f}, {36.0f, 36.0f}), ResourceSprite(ResourcesType::Achievement));
    card->txtRDiamond = Bold(Ink(Label("txtRDiamond", t, {120.0f, 65.0f}, {80.0f, 36.0f}, "0", 22)));

    // The whole dish's ingredients, then the current stage's.
    card->rCheese = Line("rCheese", t, {-200.0f, 15.0f}, "Icon_Money");
    card->rSideDishes = Line("rSideDishes", t, {0.0f, 15.0f}, "Icon_Coin");
    card->rSeasoning = Line("rSeasoning", t, {200.0f, 15.0f}, "Icon_Ticket");
    Ink(Label("stageLabel", t, {0.0f, -30.0f}, {300.0f, 30.0f}, "This stage needs", 18));
    // Uses the columns of the row above, 85 lower, so the stage's need for an ingredient stands
    // under the whole dish's.
    card->needCheese = Line("needCheese", t, {-200.0f, -70.0f}, "Icon_Money");
    card->needSideDishes = Line("needSideDishes", t, {0.0f, -70.0f}, "Icon_Coin");
    card->needSeasoning = Line("needSeasoning", t, {200.0f, -70.0f}, "Icon_Ticket");

    // The progress over the whole dish.
    eng::GameObject* progress = Hidden(Box("progress", t, {0.0f, -130.0f}, {420.0f, 30.0f}));
    card->progress = progress;
    // Built before imgProgress with the same place and size, so this paler bar lies beneath it and
    // shows where it reaches further.
    card->imgPreProgress = ProgressFill("imgPreProgress", progress->transform(), {}, {420.0f, 30.0f});
    card->imgPreProgress->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 0.4f));
    card->imgProgress = ProgressFill("imgProgress", progress->transform(), {}, {420.0f, 30.0f}, false);
    card->txtProgressValue =
        Bold(Label("txtProgressValue", progress->transform(), {}, {120.0f, 30.0f}, "0%", 18));

    // The buttons of each state.
    card->btnAccept =
        ButtonBox("btnAccept", t, {-110.0f, -260.0f}, {200.0f, 70.0f}, "Img_ButtonGreen", "Accept", 26);
    card->btnAdsRefresh = OfferButton("btnAdsRefresh", t, {120.0f, -260.0f}, {200.0f, 70.0f}, "New orders");
    // Hidden takes and returns the game object, so the button component is fetched back from it.
    // Cook and Claim share one place and cookingStatus overlaps it, so at most one of the three
    // should be visible.
    card->btnCooking =
        Hidden(ButtonBox("btnCooking", t, {0.0f, -210.0f}, {240.0f, 70.0f}, "Img_ButtonGreen", "Cook", 28)
                   ->gameObject())
            ->GetComponent<eng::Button>();
    card->btnClaim =
        Hidden(ButtonBox("btnClaim", t, {0.0f, -210.0f}, {240.0f, 70.0f}, "Img_ClaimActive", "Claim", 28)
                   ->gameObject())
            ->GetComponent<eng::Button>();
    // Positions inside are relative to this box: btnComplete at -25 lands at -240 on the card.
    eng::GameObject* cooking = Hidden(Box("cookingStatus", t, {0.0f, -215.0f}, {kCardWidth, 110.0f}));
    card->cookingStatus = cooking;
    eng::Transform* c = cooking->transform();
    card->txtStage = Bold(Ink(Label("txtStage", c, {-150.0f, 30.0f}, {300.0f, 34.0f}, "", 22)));
    card->txtTime = Bold(Ink(Label("txtTime", c, {150.0f, 30.0f}, {200.0f, 34.0f}, "00:00:00", 22)));
    // The caption is empty because the diamond icon and txtSkipValue take its place on the button.
    card->btnComplete =
        ButtonBox("btnComplete", c, {-120.0f, -25.0f}, {200.0f, 60.0f}, "Img_ButtonGreen", "", 0);
    Picture(Box("diamondIcon", card->btnComplete->transform(), {-50.0f, 0.0f}, {36.0f, 36.0f}),
            ResourceSprite(ResourcesType::Diamond));
    card->txtSkipValue =
        Bold(Label("txtSkipValue", card->btnComplete->transform(), {20.0f, 0.0f}, {110.0f, 50.0f}, "0", 24));
    card->btnAdsSkip = OfferButton("btnAdsSkip", c, {120.0f, -25.0f}, {200.0f, 60.0f}, "Skip");
    return card;
}

// Gives the badge back through dot, which binds to the panel's own field, so one call sets both
// button and badge. The badge sits at 90, 30 from the button's centre, just inside the corner at
// 100, 35.
eng::Button* Tab(const char* name, eng::Transform* parent, float x, const char* caption,
                 eng::Ref<eng::GameObject>& dot) {
    eng::Button* button =
        ButtonBox(name, parent, {x, -430.0f}, {200.0f, 70.0f}, "Img_ButtonBlue", caption, 24);
    dot = Hidden(Box("redDot", button->transform(), {90.0f, 30.0f}, {22.0f, 22.0f}));
    Picture(dot.get(), "Img_Mask", eng::Color(0.9f, 0.2f, 0.2f, 1.0f));
    return button;
}

}  // namespace

// The canvas must be a live object. The panel component sits on host, outside panelRoot, and the
// show button sits directly on the canvas, so hiding panelRoot closes the screen without hiding
// either.
FoodWorkshopPanel* BuildFoodWorkshopScreen(eng::GameObject* canvas) {
    // Has to run before the Find further down, which looks the template up by the same name.
    eng::Templates::Register(kFoodItemTemplate, BuildFoodItemObject);
    eng::GameObject* host = FullScreen("FoodWorkshopPanel", canvas->transform());
    auto* panel = host->AddComponent<FoodWorkshopPanel>();

    // The button on the display, beside the town hall's; shown once the workshop is built.
    panel->btnShow = ButtonBox("BtnWorkshop", canvas->transform(), {-130.0f, 180.0f}, {150.0f, 90.0f},
                               "Img_ButtonBlue", "Kitchen", 30);
    Hidden(panel->btnShow->gameObject());

    eng::GameObject* root = Hidden(FullScreen("panelRoot", host->transform()));
    // Fills the screen as a raycast target, so taps beside the body stop here and do not reach the
    // display behind.
    Picture(root, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
    panel->panelRoot = root;
    eng::GameObject* body = Box("body", root->transform(), {0.0f, -20.0f}, {700.0f, 1000.0f});
    Sliced(body, "Img_TaskPanelBg")->SetRaycastTarget(true);
    eng::Transform* b = body->transform();
    panel->txtTitle = Bold(Ink(Label("txtTitle", b, {0.0f, 460.0f}, {500.0f, 56.0f}, "Workshop Orders", 36)));
    panel->btnClose = ButtonBox("btnClose", b, {300.0f, 460.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->txtMoney = Bold(Ink(Label("txtMoney", b, {-220.0f, 405.0f}, {180.0f, 36.0f}, "0", 22)));
    panel->txtDiamond = Bold(Ink(Label("txtDiamond", b, {0.0f, 405.0f}, {180.0f, 36.0f}, "0", 22)));
    panel->txtAch = Bold(Ink(Label("txtAch", b, {220.0f, 405.0f}, {180.0f, 36.0f}, "0", 22)));
    panel->txtDec = Ink(Label("txtDec", b, {0.0f, 405.0f}, {10.0f, 10.0f}, "", 10));
    Ink(Label("storesLabel", b, {-260.0f, 365.0f}, {120.0f, 30.0f}, "Stores", 20));
    panel->txtCheese = Bold(Ink(Label("txtCheese", b, {-140.0f, 365.0f}, {120.0f, 30.0f}, "0/0", 20)));
    panel->txtSideDishes = Bold(Ink(Label("txtSideDishes", b, {-10.0f, 365.0f}, {120.0f, 30.0f}, "0/0", 20)));
    panel->txtSeasoning = Bold(Ink(Label("txtSeasoning", b, {120.0f, 365.0f}, {120.0f, 30.0f}, "0/0", 20)));
    panel->btnMoreCapacity =
        ButtonBox("btnMoreCapacity", b, {260.0f, 365.0f}, {100.0f, 40.0f}, "Img_ButtonGreen", "+", 26);

    // The orders tab.
    eng::GameObject* orders = Box("srrOrderStatus", b, {0.0f, -30.0f}, {kCardWidth, 780.0f});
    // The three tab bodies share one centre and height, so only one should be visible at a time;
    // as built it is this one.
    panel->srrOrderStatus = orders;
    panel->foodOrderCard = BuildFoodOrderCard(orders->transform());

    // The menu tab: one entry per recipe.
    eng::GameObject* menu = Hidden(Box("srrMenuStatus", b, {0.0f, -30.0f}, {680.0f, 780.0f}));
    panel->srrMenuStatus = menu;
    auto* scroll = menu->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = Box("Viewport", menu->transform(), {}, {680.0f, 780.0f});
    // Clips the entries to the viewport; without it a list taller than 780 would run over the
    // header and the tabs.
    viewport->AddComponent<eng::RectMask2D>();
    eng::Transform* list = StackedList(scroll, viewport, kCardWidth, 10.0f);
    // This entry comes straight from the builder and belongs to the list, while menuItemTemplate
    // below is what the registry holds under the template's name.
    eng::GameObject* first = BuildFoodItemObject();
    first->transform()->SetParent(list, false);
    first->SetName("FoodItem0");
    panel->menuItem = first->GetComponent<FoodItem>();
    panel->menuItemTemplate = eng::Templates::Find(kFoodItemTemplate);

    // The managers tab.
    eng::GameObject* managers = Hidden(Box("srrManagerStatus", b, {0.0f, -30.0f}, {kCardWidth, 780.0f}));
    panel->srrManagerStatus = managers;
    panel->directorCard = BuildDirectorCard(managers->transform());

    panel->btnOrder = Tab("btnOrder", b, -220.0f, "Orders", panel->orderRedDot);
    panel->btnMenu = Tab("btnMenu", b, 0.0f, "Menu", panel->menuRedDot);
    panel->btnManager = Tab("btnManager", b, 220.0f, "Managers", panel->managerRedDot);

    // The workshop's figures.
    FigureBoard& board = FigureBoard::Current();
    // The callback captures this reference and not the raw pointer, so a read after the panel is
    // gone gives 0.
    const eng::Ref<FoodWorkshopPanel> ref(panel);
    board.Add(workshop_figures::kCheese, panel,
              [ref] { return FigureValue(std::int64_t{ref ? ref->StorageCheese() : 0}); });
    // Looks the card up at each read, so the order screen need not exist yet when this function
    // runs. Without it the result is null and the figures below report 0.
    const auto cheeseOrder = [] {
        OrderPanel* orderScreen = OrderPanel::Instance();
        return orderScreen ? orderScreen->orderWorkshop.get() : nullptr;
    };
    // Counts only while an order is accepted: a value of 40 reads as 0 before that and 40 after.
    // The next two figures read their counters whenever the card exists.
    board.Add(workshop_figures::kInOrder, panel, [cheeseOrder] {
        const OrderWorkshopCard* card = cheeseOrder();
        return FigureValue(std::int64_t{card && card->IsAccept() ? card->m_iCurOrderValue : 0});
    });
    board.Add(workshop_figures::kTaken, panel, [cheeseOrder] {
        const OrderWorkshopCard* card = cheeseOrder();
        return FigureValue(card ? card->boxesTaken : std::int64_t{0});
    });
    board.Add(workshop_figures::kDelivered, panel, [cheeseOrder] {
        const OrderWorkshopCard* card = cheeseOrder();
        return FigureValue(card ? card->cheeseDelivered : std::int64_t{0});
    });
    // Comes from the save, with 0 as the default, so it needs neither the panel nor the order
    // screen.
    board.Add(workshop_figures::kFoodOrders, panel,
              [] { return FigureValue(std::int64_t{DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0)}); });
    return panel;
}

}  // namespace scenes
