/*
 * Builds the handbook and town hall screens and the controller for the dropped cheeses.
 * BuildHandBookScreens runs the helpers in a fixed order: RegisterTemplates stores a factory per
 * template key, BuildCheeses makes the drop sites, and then the two panel builders fetch the
 * templates by the same keys. Each builder creates its widgets closed and writes them into the
 * fields of its panel or controller, which take over from there. Ladder and Marker are shared, so
 * both screens show reward progress through the same bar, end points and markers.
 */
#include "scenes/handbook_screens.h"

#include <cstdint>
#include <string>

#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/hand_book_ctrl.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/handbook_figures.h"
#include "meta_screens/municipal_panel.h"
#include "meta_screens/prop.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/scene_shapes.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"
#include "screens/table_buttom.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;

// Each key is used twice, by RegisterTemplates to store a factory and by the panel builders to
// find it, so both sides must go through these constants.
constexpr const char* kCustomerView = "UI/handbook/HandBookItem_Customer";
constexpr const char* kCheeseView = "UI/handbook/HandBookItem_Cheese";
constexpr const char* kCheeseRow = "UI/handbook/CheeseGroup";
constexpr const char* kMarker = "UI/handbook/RewardTip";
constexpr const char* kTip = "UI/handbook/TipItem";
// The kinds a marker's icon switcher is built with, so a ladder reward of a new kind needs an
// entry here. At namespace scope the list's backing array lives as long as the program, so later
// calls to Marker can still read it.
constexpr std::initializer_list<ResourcesType> kRewardKinds = {
    ResourcesType::Money,     ResourcesType::Coin,      ResourcesType::Diamond,  ResourcesType::Ticket,
    ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest};
const eng::Color kNote(0.98f, 0.85f, 0.3f, 1.0f);
const eng::Color kHumorous(0.95f, 0.45f, 0.75f, 1.0f);

// One layout serves both the tall customer entry (180 by 330) and the flat cheese entry (180 by
// 90), because every offset is worked out from `size`. The entry is created without a parent, so
// whoever asks for it from the template has to place it.
eng::GameObject* EntryView(const char* name, eng::Vector2 size) {
    eng::GameObject* go = eng::ui::CreateObject(name, nullptr);
    Rect(go)->SetSizeDelta(size);
    Sliced(go, "Img_TaskRowBg");
    auto* item = go->AddComponent<HandBookItem>();
    eng::Transform* t = go->transform();
    // The button is 60 lower than the entry and raised by 15, which leaves 15 free above it and 45
    // below for the two text lines. For a height of 330 it spans y -120 to 150 inside -165 to 165.
    item->IntroductionBtn =
        ButtonBox("IntroductionBtn", t, {0.0f, 15.0f}, {size.x - 20.0f, size.y - 60.0f}, "Img_Mask", "", 0);
    // Same place and size as the button, so the dark cover lies exactly over the tappable part.
    item->MaskImg = Picture(Box("MaskImg", t, {0.0f, 15.0f}, {size.x - 20.0f, size.y - 60.0f}), "Img_Mask",
                            eng::Color(0.0f, 0.0f, 0.0f, 0.6f));
    item->NameText =
        Bold(Ink(Label("NameText", t, {0.0f, -size.y / 2.0f + 35.0f}, {size.x, 26.0f}, "???", 18)));
    item->ConditionText =
        Ink(Label("ConditionText", t, {0.0f, -size.y / 2.0f + 12.0f}, {size.x, 22.0f}, "", 14));
    // The star and the red light start hidden; their pictures are set now, so that showing them
    // later only takes switching the object on.
    item->StarIcon =
        Hidden(Box("StarIcon", t, {-size.x / 2.0f + 20.0f, -size.y / 2.0f + 12.0f}, {20.0f, 20.0f}));
    Picture(item->StarIcon.get(), "Icon_Star");
    item->lightObj =
        Hidden(Box("lightObj", t, {size.x / 2.0f - 14.0f, size.y / 2.0f - 14.0f}, {20.0f, 20.0f}));
    Picture(item->lightObj.get(), "Img_Mask", eng::Color(0.95f, 0.2f, 0.15f, 1.0f));
    return go;
}

// A reward marker on a ladder, used by the three handbook tabs and by the town hall.
eng::GameObject* Marker() {
    eng::GameObject* go = eng::ui::CreateObject("RewardTip", nullptr);
    Rect(go)->SetSizeDelta({110.0f, 120.0f});
    auto* tip = go->AddComponent<HandBookRewardTip>();
    eng::Transform* t = go->transform();
    tip->iconSprites = IconSwitcher(go, kRewardKinds, {0.0f, 20.0f}, {44.0f, 44.0f});
    tip->countText = Bold(Label("countText", t, {0.0f, -45.0f}, {110.0f, 26.0f}, "0", 18));
    // The amount line and the chest line share the spot at y -15 and both start hidden. Showing
    // the two together would draw one over the other.
    tip->resourceTip = Hidden(Box("resourceTip", t, {0.0f, -15.0f}, {110.0f, 26.0f}));
    tip->rewardValueText =
        Bold(Label("rewardValueText", tip->resourceTip->transform(), {}, {110.0f, 26.0f}, "", 16));
    tip->chestTip = Hidden(Box("chestTip", t, {0.0f, -15.0f}, {110.0f, 26.0f}));
    // The tip keeps only this transform, so the two state pictures are reached as its children,
    // claimable first and claimed second. Keep their names and order when adding to it.
    eng::GameObject* status = Box("completeStatus", t, {0.0f, 55.0f}, {40.0f, 20.0f});
    tip->completeStatus = status->transform();
    Picture(Hidden(Box("claimable", status->transform(), {}, {40.0f, 20.0f})), "Img_ClaimActive");
    Picture(Hidden(Box("claimed", status->transform(), {}, {40.0f, 20.0f})), "Img_ClaimNotActive");
    return go;
}

// The button covers the whole 320 by 80 tip and both texts are its children. The headline is
// fixed; only the name is kept in a field, to be filled for each new entry.
eng::GameObject* Tip() {
    eng::GameObject* go = eng::ui::CreateObject("TipItem", nullptr);
    Rect(go)->SetSizeDelta({320.0f, 80.0f});
    auto* tip = go->AddComponent<TipItem>();
    tip->Btn = ButtonBox("Btn", go->transform(), {}, {320.0f, 80.0f}, "Img_PopupBg", "", 0);
    Ink(Label("title", tip->Btn->transform(), {0.0f, 18.0f}, {300.0f, 26.0f}, "New in the handbook!", 18));
    tip->NameText =
        Bold(Ink(Label("NameText", tip->Btn->transform(), {0.0f, -14.0f}, {300.0f, 30.0f}, "", 22)));
    return go;
}

// A dropped collectible: a small cheese whose first child carries the handbook name. A note's tappable part
// is that child; a humorous cheese is tapped as a whole.
eng::GameObject* Collectible(const std::string& model, const std::string& name, bool humorousKind) {
    eng::GameObject* root = eng::GameObject::Create(model);
    eng::GameObject* part = ShapeObject(name.c_str(), root->transform(), Shape::Cylinder, {0.0f, 0.3f, 0.0f},
                                        {1.2f, 0.6f, 1.2f}, humorousKind ? kHumorous : kNote);
    // Layer, collider and Prop all go on this one object, so whatever finds the collider can read
    // the Prop from the same object. Splitting them between root and child would break that.
    eng::GameObject* hit = humorousKind ? root : part;
    hit->SetLayer(Layer::EXHIBITION);
    auto* box = hit->AddComponent<eng::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    hit->AddComponent<Prop>()->propType = humorousKind ? PropType::CheeseHumerous : PropType::Cheese;
    return root;
}

// Has to run before the panels are built, since they look their templates up while building. The
// registered factories only run later, so they must not depend on anything local to this function.
void RegisterTemplates() {
    eng::Templates::Register(kCustomerView, [] {
        return EntryView("HandBookItem_Customer", {180.0f, 330.0f});
    });
    eng::Templates::Register(kCheeseView, [] { return EntryView("HandBookItem_Cheese", {180.0f, 90.0f}); });
    eng::Templates::Register(kCheeseRow, [] {
        eng::GameObject* row = eng::ui::CreateObject("CheeseGroup", nullptr);
        Rect(row)->SetSizeDelta({600.0f, 100.0f});
        auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
        layout->SetSpacing(20.0f);
        return row;
    });
    eng::Templates::Register(kMarker, [] { return Marker(); });
    eng::Templates::Register(kTip, [] { return Tip(); });
    // Without game data the screen templates above are still registered and the panels can be
    // built; only the collectibles, which need a table row each, are left out.
    const GameData* root = DataMgr::gd();
    if (!root) return;
    // The key is the resource path plus the model, and model and name are captured by value so
    // that the factory does not hold on to the row. Both tables use the same path prefix, so a
    // model named in both would end up with the same key.
    for (const Collectionmsg& row : root->collectionCheese)
        eng::Templates::Register(CheeseCtrl::ResPath + row.model, [model = row.model, name = row.Name] {
            return Collectible(model, name, false);
        });
    for (const Collectionmsg& row : root->collectionCheeseHumorous)
        eng::Templates::Register(CheeseCtrl::ResPath + row.model, [model = row.model, name = row.Name] {
            return Collectible(model, name, true);
        });
}

// The customers outgrow their page: it scrolls as the other long lists do. The grid hangs from the page's
// top and is as tall as its rows, so the grid's local height is the rows scrolled past (as the panel's jump
// to an entry sets it).
void CustomerScrolling(eng::GameObject* page, eng::GameObject* grid) {
    // Moving the pivot from the middle to the top edge would shift the page down by half its
    // height, so the position is raised by that half first read from the old centre. A page at y
    // 60 and 600 high gets y 360 and still covers -240 to 360.
    eng::RectTransform* view = Rect(page);
    const eng::Vector2 centre = view->anchoredPosition();
    view->SetPivot({0.5f, 1.0f});
    view->SetAnchoredPosition({centre.x, centre.y + view->sizeDelta().y * 0.5f});
    eng::RectTransform* content = Rect(grid);
    // With anchors and pivot at the top centre, the grid starts at local height 0 and grows
    // downwards. Scrolled past one row of 330 with its gap of 20, it stands at 350.
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    // The height follows the rows: two rows need 680, which is 80 more than the page shows. The
    // width stays 620, room for three cells of 180 with two gaps of 20 (580).
    grid->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = page->AddComponent<eng::ScrollRect>();
    scroll->SetContent(content);
    // The page is its own viewport; the RectMask2D its caller has put on it cuts off the rows
    // outside.
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(eng::ScrollRect::MovementType::Clamped);
    DesktopScrolling(scroll);
}

// A ladder: a scroll view with the bar and the markers' parent between two points.
void Ladder(eng::Transform* parent, eng::Vector2 position, eng::Ref<eng::ScrollRect>& scroll,
            eng::Ref<eng::Image>& fill, eng::Ref<eng::Transform>& start, eng::Ref<eng::Transform>& end,
            eng::Ref<eng::Transform>& markers) {
    // The view shows 600 of the 1200 wide content, so the ladder scrolls sideways only. The
    // results go out through the reference parameters, which are overwritten at the end.
    eng::GameObject* view = Box("scrollRect", parent, position, {600.0f, 150.0f});
    auto* rect = view->AddComponent<eng::ScrollRect>();
    view->AddComponent<eng::RectMask2D>();
    eng::GameObject* content = Box("Content", view->transform(), {}, {1200.0f, 150.0f});
    rect->SetContent(Rect(content));
    rect->SetViewport(Rect(view));
    rect->SetVertical(false);
    eng::GameObject* bg = Box("progressBg", content->transform(), {0.0f, -20.0f}, {1000.0f, 20.0f});
    Picture(bg, "Img_SliderBg");
    eng::Image* bar = Picture(Box("progress", bg->transform(), {}, {1000.0f, 20.0f}), "Img_SliderFill");
    // The fill amount only has an effect on an image of the Filled type. The bar grows from the
    // left and stays empty until the panel sets its progress.
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    bar->SetFillAmount(0.0f);
    scroll = rect;
    fill = bar;
    // The end points match the bar: 1000 wide around 0 it runs from x -500 to 500. A fill of 0.25
    // therefore ends at x -250, a quarter of the way from start to end. Change the bar's width and
    // both points together, or the markers will no longer stand over their share of the fill.
    start = Box("start", content->transform(), {-500.0f, 20.0f}, {1.0f, 1.0f})->transform();
    end = Box("end", content->transform(), {500.0f, 20.0f}, {1.0f, 1.0f})->transform();
    // Sits at the content's zero offset and scrolls with it, so positions between start and end
    // can be used for the markers as they are.
    markers = Box("markers", content->transform(), {}, {1.0f, 1.0f})->transform();
}

// The panel component sits on the host, which stays active, while everything that opens and closes
// hangs under the hidden `root`. The opening button belongs to the canvas, so it is there while
// the handbook is closed.
HandBookPanel* BuildHandBook(eng::Transform* canvas) {
    eng::GameObject* host = FullScreen("HandBookPanel", canvas);
    auto* panel = host->AddComponent<HandBookPanel>();
    panel->handbookItem_Customer = eng::Templates::Find(kCustomerView);
    panel->handbookItem_Cheese = eng::Templates::Find(kCheeseView);
    panel->cheeseGroup = eng::Templates::Find(kCheeseRow);
    panel->tipItem = eng::Templates::Find(kTip);

    // The left column, under the developer buttons: the right one holds the timed offers' places.
    panel->showBtn = ButtonBox("HandBookBtn", canvas, {-290.0f, 60.0f}, {150.0f, 90.0f}, "Img_TaskOpenButton",
                               "Handbook", 24);
    UnderUpgradeScreen(panel->showBtn.get(), canvas);
    // Under the host and not under `root`, so that a tip about a new entry can appear with the
    // handbook closed.
    panel->tipParent = Box("tipParent", host->transform(), {0.0f, 300.0f}, {340.0f, 90.0f})->transform();

    eng::GameObject* root = Hidden(FullScreen("root", host->transform()));
    // The mask takes the taps that miss the card, so they do not reach what lies behind the
    // screen. It is created before the card and so is drawn beneath it.
    Picture(FullScreen("mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    panel->root = root;
    eng::GameObject* card = Box("card", root->transform(), {0.0f, -20.0f}, {680.0f, 1000.0f});
    Panel(card, "Img_TaskPanelBg");
    eng::Transform* c = card->transform();
    Bold(Ink(Label("title", c, {0.0f, 455.0f}, {500.0f, 56.0f}, "HANDBOOK", 38)));
    panel->closeBtn = ButtonBox("closeBtn", c, {300.0f, 460.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->tipText = Bold(Ink(Label("tipText", c, {230.0f, 395.0f}, {160.0f, 36.0f}, "0/0", 24)));

    auto* ctrl = Box("handbookCtrl", c, {0.0f, 395.0f}, {400.0f, 60.0f})->AddComponent<HandBookCtrl>();
    panel->handbookCtrl = ctrl;
    // Needs one caption per tab: if kTabs grew past three, the missing entries would be null
    // pointers.
    const char* captions[HandBookPanel::kTabs] = {"Customers", "Cheeses", "Humorous"};
    // The tab number is the shared index: button, page, red dot, entry parent and ladder of one
    // tab stand at the same place in their lists. Buttons and pages must therefore be appended in
    // tab order. The buttons are 150 apart and 140 wide, at x -260, -110 and 40.
    for (int tab = 0; tab < HandBookPanel::kTabs; ++tab) {
        const std::size_t t = static_cast<std::size_t>(tab);
        eng::Button* button = ButtonBox(("tab" + std::to_string(tab)).c_str(), ctrl->transform(),
                                        {-260.0f + 150.0f * static_cast<float>(tab), 0.0f}, {140.0f, 56.0f},
                                        "Img_TaskRowBg", captions[tab], 20);
        auto* tabButton = button->gameObject()->AddComponent<TableButtom_HandCtrl>();
        ctrl->tableButtoms.emplace_back(tabButton);
        panel->tabTips[t] = Hidden(Box("tabTip", button->transform(), {60.0f, 22.0f}, {18.0f, 18.0f}));
        Picture(panel->tabTips[t].get(), "Img_Mask", eng::Color(0.95f, 0.2f, 0.15f, 1.0f));
        eng::GameObject* page =
            Box(("page" + std::to_string(tab)).c_str(), c, {0.0f, 60.0f}, {640.0f, 600.0f});
        page->AddComponent<eng::RectMask2D>();
        eng::GameObject* grid = Box("grid", page->transform(), {}, {620.0f, 600.0f});
        // The customer cells repeat the size their template is registered with (180 by 330);
        // change both together. The two cheese tabs stack rows instead, each a CheeseGroup of 600
        // by 100.
        if (tab == 0) {
            auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
            layout->SetCellSize({180.0f, 330.0f});
            layout->SetSpacing({20.0f, 20.0f});
            CustomerScrolling(page, grid);
        } else {
            auto* layout = grid->AddComponent<eng::VerticalLayoutGroup>();
            layout->SetSpacing(10.0f);
        }
        panel->parents[t] = grid->transform();
        ctrl->tabPages.emplace_back(page);
        panel->rewardTip[t] = eng::Templates::Find(kMarker);
        // The ladder hangs from the card because the page's mask ends at y -240 and would cut it
        // off: it covers -395 to -245. Switching a page off thus leaves its ladder as it is, and
        // the ladders of all tabs share one spot.
        Ladder(c, {0.0f, -320.0f}, panel->scrollRect[t], panel->progress[t], panel->start[t], panel->end[t],
               panel->ladder[t]);
    }
    panel->getRewardBtn =
        ButtonBox("getRewardBtn", c, {-120.0f, -445.0f}, {220.0f, 70.0f}, "Img_ClaimActive", "Claim", 26);
    panel->getRewardBtnTip =
        Hidden(Box("getRewardBtnTip", panel->getRewardBtn->transform(), {95.0f, 30.0f}, {18.0f, 18.0f}));
    panel->getText = Ink(Label("getText", c, {0.0f, -395.0f}, {500.0f, 30.0f}, "Collect more to claim", 18));
    panel->doubleRewardBtn = ButtonBox("doubleRewardBtn", c, {120.0f, -445.0f}, {220.0f, 70.0f},
                                       "Img_ButtonGreen", "Claim x2", 26);
    Hidden(panel->doubleRewardBtn->gameObject());
    panel->getRewardTip = Bold(Label("getRewardTip", c, {0.0f, 0.0f}, {200.0f, 50.0f}, "", 36));
    Hidden(panel->getRewardTip->gameObject());

    // Created after the pages and ladders so that it is drawn over them when an entry's
    // explanation opens.
    eng::GameObject* explain = Hidden(Box("explainPanel", c, {}, {560.0f, 420.0f}));
    Panel(explain, "Img_PopupBg");
    panel->explainPanel = explain;
    panel->infoName =
        Bold(Ink(Label("infoName", explain->transform(), {0.0f, 150.0f}, {500.0f, 44.0f}, "", 30)));
    panel->infoExplain =
        Ink(Label("infoExplain", explain->transform(), {0.0f, 0.0f}, {500.0f, 220.0f}, "", 22));
    panel->closeBtn_Explain = ButtonBox("closeBtn_Explain", explain->transform(), {240.0f, 170.0f},
                                        {60.0f, 60.0f}, "Img_ButtonClose", "X", 30);
    // Relies on the loop above having added at least one tab; the first is the customers' one.
    panel->customerObj = ctrl->tableButtoms.front()->gameObject();
    return panel;
}

// Slots and drop points under an area: each slot holds one dropped model, the points lie around it.
void DropSite(eng::Transform* area) {
    for (int k = 1; k <= 3; ++k) Point(("Slot_" + std::to_string(k)).c_str(), area, {0.0f, 0.0f, 0.0f});
    // An area may be raised off the ground, so this parent keeps the area's x and z but is put at
    // world height 0 before the points are added. For an unturned area at (10, 1.5, 4) the first
    // drop point lies at (7, 0, 1).
    eng::Transform* drops = Point("Drops", area, {})->transform();
    drops->SetPosition({area->position().x, 0.0f, area->position().z});
    constexpr float kAround[][2] = {{-3.0f, -3.0f}, {0.0f, -4.0f}, {3.0f, -3.0f}, {-3.0f, 3.0f}};
    for (const auto& at : kAround) Point("Drop", drops, {at[0], 0.0f, at[1]});
}

CheeseCtrl* BuildCheeses(eng::Transform* world) {
    auto* ctrl = eng::GameObject::Create("CheeseCtrl")->AddComponent<CheeseCtrl>();
    if (GameSceneManager* scene = GameSceneManager::Instance()) scene->cheeseCtrl = ctrl;
    for (int k = 1; k <= CheeseCtrl::kAreas; ++k) {
        // Names count from 1 and the array from 0. An area that is not found is skipped without
        // closing the gap, so the others keep their own index.
        const std::string name = "CheeseTrans_" + std::to_string(k);
        eng::GameObject* area = eng::GameObject::Find(name);
        if (!area) continue;
        DropSite(area->transform());
        ctrl->cheeses.areas[static_cast<std::size_t>(k - 1)] = area->transform();
    }
    // Humorous cheeses turn up by the road at the front of the factory.
    if (world)
        for (int k = 1; k <= 2; ++k) {
            // The two areas stand at x -10 and 10, both at z -20.
            eng::GameObject* area = Point(("CheeseHumerousTrans_" + std::to_string(k)).c_str(), world,
                                          {-10.0f + 20.0f * static_cast<float>(k - 1), 0.0f, -20.0f});
            DropSite(area->transform());
            ctrl->humorous.areas[static_cast<std::size_t>(k - 1)] = area->transform();
        }
    return ctrl;
}

// Laid out like the handbook, with an active host, a hidden `root` and the opening button on the
// canvas, but with a single ladder and no tabs. Its button stands 120 above the handbook's, which
// leaves 30 between the two.
MunicipalPanel* BuildTownHall(eng::Transform* canvas) {
    eng::GameObject* host = FullScreen("MunicipalPanel", canvas);
    auto* panel = host->AddComponent<MunicipalPanel>();
    panel->rewardTip = eng::Templates::Find(kMarker);
    eng::Button* open =
        ButtonBox("MunicipalBtn", canvas, {-290.0f, 180.0f}, {150.0f, 90.0f}, "Img_TaskOpenButton", "", 0);
    eng::GameObject* mark = Hidden(Box("claimable", open->transform(), {60.0f, 40.0f}, {22.0f, 22.0f}));
    Picture(mark, "Img_Mask", eng::Color(0.95f, 0.2f, 0.15f, 1.0f));
    Bold(Label("Text", open->transform(), {}, {150.0f, 100.0f}, "Town hall", 24));
    UnderUpgradeScreen(open, canvas);
    panel->showBtn = open;

    eng::GameObject* root = Hidden(FullScreen("root", host->transform()));
    Picture(FullScreen("mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    panel->root = root;
    eng::GameObject* card = Box("card", root->transform(), {0.0f, 0.0f}, {680.0f, 700.0f});
    Panel(card, "Img_TaskPanelBg");
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Titletext_Text", c, {0.0f, 310.0f}, {500.0f, 56.0f}, "TOWN HALL", 38)));
    panel->closeBtn = ButtonBox("closeBtn", c, {300.0f, 310.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->tipText = Bold(Ink(Label("tipText", c, {0.0f, -40.0f}, {300.0f, 36.0f}, "0", 26)));
    eng::Ref<eng::Transform> markers;
    // Ladder fills the local reference, so it can only be handed to the panel after the call.
    Ladder(c, {0.0f, -140.0f}, panel->scrollRect, panel->progress, panel->start, panel->end, markers);
    panel->ladder = markers;

    eng::GameObject* mayorGo = Box("mayorUI", c, {-150.0f, 150.0f}, {300.0f, 200.0f});
    auto* mayor = mayorGo->AddComponent<MayorUI>();
    // The faces lie on the same spot, all hidden, and are stored in order, so the index picks the
    // face. Their green falls from 0.8 over 0.65 to 0.5.
    for (int face = 0; face < 3; ++face) {
        eng::GameObject* icon = Hidden(Box(("face" + std::to_string(face)).c_str(), mayorGo->transform(),
                                           {-80.0f, 0.0f}, {120.0f, 120.0f}));
        Picture(icon, "Img_Mask", eng::Color(0.95f, 0.8f - 0.15f * static_cast<float>(face), 0.6f, 1.0f));
        mayor->icons.emplace_back(icon);
    }
    mayor->nameText =
        Bold(Ink(Label("nameText", mayorGo->transform(), {-80.0f, -80.0f}, {160.0f, 30.0f}, "", 20)));
    eng::GameObject* bubble = Box("tallObj", mayorGo->transform(), {170.0f, 20.0f}, {320.0f, 140.0f});
    Panel(bubble, "Img_PopupBg");
    mayor->tallObj = bubble;
    mayor->tallText = Ink(Label("tallText", bubble->transform(), {}, {300.0f, 120.0f}, "", 20));
    panel->mayorUI = mayor;
    panel->firstGuide = Hidden(Box("firstGuide", c, {-120.0f, -330.0f}, {60.0f, 60.0f}));
    Picture(panel->firstGuide.get(), "Img_Hand");

    panel->rewardObj = Box("rewardObj", c, {0.0f, -230.0f}, {300.0f, 40.0f});
    panel->rewardCountText =
        Bold(Ink(Label("rewardCountText", panel->rewardObj->transform(), {}, {300.0f, 40.0f}, "", 24)));
    panel->getRewardBtn =
        ButtonBox("getRewardBtn", c, {-120.0f, -290.0f}, {220.0f, 70.0f}, "Img_ClaimActive", "Claim", 26);
    panel->doubleRewardBtn = ButtonBox("doubleRewardBtn", c, {120.0f, -290.0f}, {220.0f, 70.0f},
                                       "Img_ButtonGreen", "Claim x2", 26);
    Hidden(panel->doubleRewardBtn->gameObject());
    return panel;
}

}  // namespace

// `canvas` must not be null, as it is used unchecked; `world` may be. The templates come first
// because a panel keeps what it finds while it is being built.
HandBookScreens BuildHandBookScreens(eng::GameObject* canvas, eng::Transform* world) {
    RegisterTemplates();
    HandBookScreens screens;
    screens.cheeses = BuildCheeses(world);
    screens.handbook = BuildHandBook(canvas->transform());
    screens.townHall = BuildTownHall(canvas->transform());
    // The board keeps the function beyond this call, so it captures a reference that can be tested
    // instead of a bare pointer. Once the panel is gone the figure reads 0.
    const eng::Ref<HandBookPanel> ref(screens.handbook);
    FigureBoard::Current().Add(handbook_figures::kHandbook, screens.handbook,
                               [ref] { return FigureValue(std::int64_t{ref ? ref->OwnedCount() : 0}); });
    return screens;
}

}  // namespace scenes
