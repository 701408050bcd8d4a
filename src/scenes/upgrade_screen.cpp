/*
 * Builds the upgrade screen and the rating prompt as object trees in code and hands their parts to
 * the screen components through fields. BuildUpgradePanel registers the row and manager templates
 * first, then assembles the sliding screen, the unlock card, the unlock pop-up and the office
 * panel. The small helpers (Bar, CostLine, InfoLine) make pieces that the unit and building rows
 * share or repeat. Parts that depend on game state start hidden or empty, and siblings made later
 * are drawn over earlier ones, so the order of creation matters.
 */
#include "scenes/upgrade_screen.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/boot/progress_animation.h"
#include "head_factory_screens/guanbi.h"
#include "scenes/managers_screen.h"
#include "scenes/office_screen.h"
#include "scenes/ui_build.h"
#include "scenes/unlock_card_screen.h"
#include "screens/icons.h"
#include "screens/ui_building_item.h"
#include "screens/ui_manager_item.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_auto.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"

namespace scenes {

namespace {

const eng::Color kGold(1.0f, 0.82f, 0.25f, 1.0f);
const eng::Color kSoft(0.75f, 0.78f, 0.85f, 1.0f);
const eng::Color kWarn(1.0f, 0.42f, 0.35f, 1.0f);

// A horizontal bar with a fill that the progress animation drives.
ProgressAnimation* Bar(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* bg = Box(name, parent, position, size);
    Picture(bg, "Img_BarBg")->SetType(eng::Image::Type::Sliced);
    // The fill is 6 units smaller each way, which leaves a rim of 3 around it: a 480 by 32 bar
    // gets a 474 by 26 fill.
    eng::GameObject* fill = Box("progressImg", bg->transform(), {}, {size.x - 6.0f, size.y - 6.0f});
    eng::Image* bar = Picture(fill, "Img_BarFill");
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Horizontal);
    // Filling from the left makes the bar grow to the right as the amount rises from 0 to 1.
    bar->SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    bar->SetFillAmount(0.0f);
    // The animation sits on the background object and reaches the fill through its field, so
    // callers position and keep one object.
    auto* animation = bg->AddComponent<ProgressAnimation>();
    animation->progressImg = bar;
    return animation;
}

// One cost line: the currency's icon and the amount.
TXTResItem* CostLine(const char* name, eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* line = Box(name, parent, position, {230.0f, 32.0f});
    auto* icons = line->AddComponent<Icons>();
    // Each line carries an icon for all three currencies at the same spot, hidden, paired with its
    // type. A line can therefore show any of them, whatever name it was built under; a new
    // currency needs an entry here.
    const std::array<std::pair<ResourcesType, const char*>, 3> kinds = {{
        {ResourcesType::Coin, "Icon_Coin"},
        {ResourcesType::Electricity, "Icon_Electricity"},
        {ResourcesType::Achievement, "Icon_Achievement"},
    }};
    for (const auto& [type, sprite] : kinds) {
        eng::GameObject* icon = Box(sprite, line->transform(), {-70.0f, 0.0f}, {28.0f, 28.0f});
        Picture(icon, sprite);
        icon->SetActive(false);
        icons->resourcesIcons.push_back({type, icon});
    }
    auto* item = line->AddComponent<TXTResItem>();
    item->txtValue = Label("txtValue", line->transform(), {20.0f, 0.0f}, {150.0f, 32.0f}, "0", 26,
                           eng::TextAnchor::MiddleLeft);
    item->txtValue->SetFontStyle(eng::FontStyle::Bold);
    item->resIcon = icons;
    // The two colours the amount can switch between: white, or the warning red.
    item->tureColor = eng::Color::white;
    item->falseColor = kWarn;
    return item;
}

// An info line: a caption and the figure the screen fills.
eng::GameObject* InfoLine(const char* name, eng::Transform* parent, eng::Vector2 position,
                          const char* caption, eng::Ref<eng::Text>& value) {
    eng::GameObject* line = Box(name, parent, position, {340.0f, 38.0f});
    Label("Caption", line->transform(), {-95.0f, 0.0f}, {150.0f, 38.0f}, caption, 24,
          eng::TextAnchor::MiddleLeft)
        ->SetColor(kSoft);
    eng::Text* text = Label("Value", line->transform(), {75.0f, 0.0f}, {190.0f, 38.0f}, "", 28,
                            eng::TextAnchor::MiddleLeft);
    text->SetFontStyle(eng::FontStyle::Bold);
    // The label goes out through the caller's field, since the return value is the whole line,
    // which the caller needs for showing and hiding it.
    value = text;
    // Starts hidden, so a figure that does not apply to a building leaves no empty caption behind.
    line->SetActive(false);
    return line;
}

std::shared_ptr<eng::Material> ButtonMaterial(const char* name, eng::Color color) {
    auto material = eng::Material::Create(name);
    material->SetColor(color);
    return material;
}

// Template form of the unit row: a builder without arguments that returns the root object, made
// with no parent.
eng::GameObject* BuildUnitItemObject() {
    return BuildUnitItem(nullptr)->gameObject();
}

}  // namespace

// BuildUpgradePanel looks both templates up by name further down, so this has to run before it
// does.
void RegisterUpgradeScreenTemplates() {
    eng::Templates::Register(kUnitItemTemplate, BuildUnitItemObject);
    RegisterManagerTemplates();
}

// Fills every state of the row at once: locked, upgradable, at maximum and held back by a manager
// limit. The alternatives lie on top of each other and start hidden, so the row's owner changes
// state by switching objects on and off and not by building new ones.
UIUnitItem* BuildUnitItem(eng::Transform* parent) {
    eng::GameObject* root = Box("UnitItem0", parent, {}, {710.0f, 120.0f});
    Panel(root, "Img_UnitRowBg");
    // The list that stacks the rows takes their size from this element, so the numbers must match
    // the 710 by 120 box above.
    auto* layout = root->AddComponent<eng::LayoutElement>();
    layout->SetPreferredHeight(120.0f);
    layout->SetPreferredWidth(710.0f);
    auto* row = root->AddComponent<UIUnitItem>();
    eng::Transform* t = root->transform();

    eng::GameObject* headBg = Box("imgHeadBg", t, {-295.0f, 0.0f}, {100.0f, 100.0f});
    row->imgHeadBg = Picture(headBg, "Img_HeadBg");
    row->imgHeadBg->SetType(eng::Image::Type::Sliced);
    row->imgHeadIcon = Picture(Box("imgHeadIcon", headBg->transform(), {}, {80.0f, 80.0f}), "WhiteSquare");
    row->txtUnitName =
        Label("txtUnitName", t, {-110.0f, 36.0f}, {250.0f, 34.0f}, "", 26, eng::TextAnchor::MiddleLeft);
    row->txtUnitName->SetFontStyle(eng::FontStyle::Bold);
    row->txtUnitTips =
        Label("txtUnitTips", t, {-65.0f, -48.0f}, {260.0f, 24.0f}, "", 16, eng::TextAnchor::MiddleLeft);
    row->txtUnitTips->SetColor(kSoft);

    // Groups the level, bar, multiplier and value under one object, so one switch hides them
    // together. It has the row's own size and centre, so positions inside it read like positions
    // in the row.
    eng::GameObject* status = Box("unlockStatus", t, {}, {710.0f, 120.0f});
    eng::Transform* s = status->transform();
    row->unlockStatus = status;
    row->txtCurLv =
        Label("txtCurLv", s, {70.0f, 36.0f}, {110.0f, 30.0f}, "", 22, eng::TextAnchor::MiddleRight);
    row->txtCurLv->SetColor(kGold);
    row->progressAnimation = Bar("progress", s, {-65.0f, 8.0f}, {260.0f, 18.0f});
    eng::GameObject* tip = Hidden(Box("progressTip", s, {100.0f, 8.0f}, {60.0f, 28.0f}));
    Picture(tip, "Img_Badge")->SetType(eng::Image::Type::Sliced);
    row->progressTip = tip;
    row->txtMutiply = Label("txtMutiply", tip->transform(), {}, {60.0f, 28.0f}, "x1", 18);
    row->txtCurValue =
        Label("txtCurValue", s, {-65.0f, -20.0f}, {260.0f, 32.0f}, "", 22, eng::TextAnchor::MiddleLeft);

    // Created and then hidden, so the field still refers to a real label.
    row->txtUnlockCost = Label("txtUnlockCost", t, {}, {100.0f, 30.0f}, "", 20);
    Hidden(row->txtUnlockCost->gameObject());

    eng::Button* upgrade =
        MakeButton("btnUpgrade", t, {240.0f, 0.0f}, {210.0f, 100.0f}, "Img_UpgradeButton", eng::Color::white);
    // The added component is told which button it belongs to, as the field is not filled by
    // itself.
    upgrade->gameObject()->AddComponent<UpgradeAuto>()->button = upgrade;
    row->btnUpgrade = upgrade;
    // Relies on MakeButton putting the image on the button's own object; a picture moved to a
    // child would leave this field empty.
    row->imgUpgradeBtnBg = upgrade->GetComponent<eng::Image>();
    Label("Caption", upgrade->transform(), {0.0f, 26.0f}, {200.0f, 30.0f}, "UPGRADE", 20)
        ->SetFontStyle(eng::FontStyle::Bold);
    // The coin of money on a dark disc, so that it stands out on the green button.
    eng::GameObject* disc = Box("IconBack", upgrade->transform(), {-70.0f, -14.0f}, {38.0f, 38.0f});
    // The same sprite, tinted nearly black at 38 units under a coin of 30, leaves a dark rim of 4.
    Picture(disc, "Icon_Money", eng::Color(0.1f, 0.12f, 0.16f, 1.0f));
    Picture(Box("Icon_Money", disc->transform(), {}, {30.0f, 30.0f}), "Icon_Money");
    row->txtUpgradeCost =
        Label("txtUpgradeCost", upgrade->transform(), {15.0f, -14.0f}, {150.0f, 40.0f}, "", 30);
    row->txtUpgradeCost->SetFontStyle(eng::FontStyle::Bold);

    eng::Button* free = MakeButton("btnAdUpgrade", t, {100.0f, -30.0f}, {80.0f, 40.0f}, "Img_Badge",
                                   eng::Color(1.0f, 0.75f, 0.2f, 1.0f));
    Label("Free", free->transform(), {}, {80.0f, 40.0f}, "Free", 22)->SetFontStyle(eng::FontStyle::Bold);
    Hidden(free->gameObject());
    row->btnAdUpgrade = free;

    // Shares its place and size with btnUpgrade and managerLimitBtn. Being made later, it would
    // cover the upgrade button when shown, so one of the three should be active at a time.
    eng::Button* max = MakeButton("btnMax", t, {240.0f, 0.0f}, {210.0f, 100.0f}, "Img_UpgradeButton",
                                  eng::Color(0.45f, 0.48f, 0.55f, 1.0f));
    Label("Caption", max->transform(), {}, {200.0f, 40.0f}, "MAX", 32)->SetFontStyle(eng::FontStyle::Bold);
    Hidden(max->gameObject());
    row->btnMax = max;

    // Sits over the level label's corner of the row and starts hidden; the label inside it is
    // switched along with it.
    eng::GameObject* need = Hidden(Box("needPowerTip", t, {95.0f, 36.0f}, {130.0f, 28.0f}));
    row->needPowerTip = need;
    row->txtNeedPower = Label("txtNeedPower", need->transform(), {}, {130.0f, 28.0f}, "", 16);
    row->txtNeedPower->SetColor(kWarn);
    eng::Button* limit = MakeButton("managerLimitBtn", t, {240.0f, 0.0f}, {210.0f, 100.0f},
                                    "Img_UpgradeButton", eng::Color(0.55f, 0.4f, 0.85f, 1.0f));
    row->managerLimitTip = Label("managerLimitTip", limit->transform(), {}, {200.0f, 80.0f}, "", 24);
    Hidden(limit->gameObject());
    row->managerLimitBtn = limit;

    // Three hidden objects of one unit without a picture: they give the fields something to refer
    // to, and switching them on draws nothing.
    row->btnManager = Hidden(Box("btnManager", t, {}, {1.0f, 1.0f}));
    row->managerLock = Hidden(Box("managerLock", t, {}, {1.0f, 1.0f}));
    row->txtMLTips = Hidden(Box("txtMLTips", t, {}, {1.0f, 1.0f}));
    return row;
}

// Makes one building row with its labels, cost lines and both button states. It is used twice by
// BuildUpgradePanel, in the sliding screen and on the unlock card, so a change here shows in both.
UIBuildingItem* BuildBuildingItem(eng::Transform* parent) {
    eng::GameObject* root = Box("BuildingItem", parent, {}, {730.0f, 270.0f});
    Panel(root, "Img_UpgradeListBg");
    auto* item = root->AddComponent<UIBuildingItem>();
    eng::Transform* t = root->transform();

    item->txtName =
        Label("txtName", t, {-190.0f, 100.0f}, {330.0f, 44.0f}, "", 34, eng::TextAnchor::MiddleLeft);
    item->txtName->SetFontStyle(eng::FontStyle::Bold);
    item->txtLv = Label("txtLv", t, {60.0f, 100.0f}, {150.0f, 40.0f}, "", 30, eng::TextAnchor::MiddleLeft);
    item->txtLv->SetColor(kGold);
    eng::GameObject* stars = Box("stars", t, {260.0f, 100.0f}, {200.0f, 40.0f});
    // Five stars centred in their box at x -80, -40, 0, 40 and 80. The box holds nothing else, so
    // child index 0 to 4 is the star's number less one.
    for (int i = 0; i < 5; ++i)
        Picture(
            Box("star", stars->transform(), {-80.0f + 40.0f * static_cast<float>(i), 0.0f}, {34.0f, 34.0f}),
            "Img_StarOn");
    item->stars = stars->transform();
    eng::Text* needStar = Label("needStar", t, {260.0f, 62.0f}, {220.0f, 28.0f}, "More stars needed", 20);
    needStar->SetColor(kWarn);
    item->needStar = Hidden(needStar->gameObject());

    item->progressAnimation = Bar("progress", t, {-110.0f, 50.0f}, {480.0f, 32.0f});
    // Same place and size as the bar and created after it, so the figure is drawn over the fill.
    item->txtPercent = Label("txtPercent", t, {-110.0f, 50.0f}, {480.0f, 32.0f}, "0%", 24);
    item->txtPercent->SetFontStyle(eng::FontStyle::Bold);

    // The three lines stand 42 apart at y 2, -40 and -82, each 38 tall, which leaves a gap of 4.
    // Each call also fills the text field passed as its last argument.
    item->incomeInfo = InfoLine("incomeInfo", t, {-190.0f, 2.0f}, "Income", item->txtCurMoney);
    item->timeInfo = InfoLine("timeInfo", t, {-190.0f, -40.0f}, "Work time", item->txtCurTime);
    item->milkNeedInfo = InfoLine("milkNeedInfo", t, {-190.0f, -82.0f}, "Milk needed", item->txtCurMilkNeed);

    eng::Button* upgrade = MakeButton("btnUpgrade", t, {225.0f, -40.0f}, {250.0f, 150.0f},
                                      "Img_UpgradeButton", eng::Color::white);
    item->btnUpgrade = upgrade;
    item->txtUpgrade =
        Label("txtUpgrade", upgrade->transform(), {0.0f, 48.0f}, {240.0f, 36.0f}, "UPGRADE", 28);
    item->txtUpgrade->SetFontStyle(eng::FontStyle::Bold);
    // Left active, unlike the cost lines below, so a fresh row looks locked until its owner
    // decides otherwise.
    eng::GameObject* lock = Box("imgLock", upgrade->transform(), {}, {200.0f, 60.0f});
    item->imgLock = Picture(lock, "Img_Lock");
    item->imgLock->SetType(eng::Image::Type::Sliced);
    Label("Caption", lock->transform(), {}, {200.0f, 60.0f}, "LOCKED", 26)
        ->SetFontStyle(eng::FontStyle::Bold);
    // The lines are 32 tall and 34 apart. Their order in the list is their order from top to
    // bottom, and each can show any currency, so the first few can be used in turn for whatever a
    // level costs.
    item->lstResItems = {CostLine("coin", upgrade->transform(), {0.0f, 10.0f}),
                         CostLine("electricity", upgrade->transform(), {0.0f, -24.0f}),
                         CostLine("achievement", upgrade->transform(), {0.0f, -58.0f})};
    for (const eng::Ref<TXTResItem>& line : item->lstResItems) Hidden(line->gameObject());

    eng::Button* max = MakeButton("btnMax", t, {225.0f, -40.0f}, {250.0f, 150.0f}, "Img_UpgradeButton",
                                  eng::Color(0.45f, 0.48f, 0.55f, 1.0f));
    Label("Caption", max->transform(), {}, {240.0f, 44.0f}, "MAX", 36)->SetFontStyle(eng::FontStyle::Bold);
    // Hidden returns the object it was given, so this stores the same button that was just made.
    item->btnMax = Hidden(max->gameObject())->GetComponent<eng::Button>();
    return item;
}

// The caller gets the panel component. Its root stays active with the screen, masks and cards
// hidden below it, so opening means switching children on and not the panel itself.
UpgradePanel* BuildUpgradePanel(eng::Transform* canvas) {
    RegisterUpgradeScreenTemplates();
    eng::GameObject* root = FullScreen("UpgradePanel", canvas);
    auto* panel = root->AddComponent<UpgradePanel>();
    eng::Transform* r = root->transform();

    // Made before the screen so that it lies behind it: the screen stays in front when both are
    // shown.
    panel->close_Normoal_Mask = Mask("close_Normoal_Mask", r);
    Hidden(panel->close_Normoal_Mask->gameObject());

    eng::GameObject* screen = Hidden(FullScreen("panelRoot", r));
    panel->panelRoot = screen;
    eng::GameObject* bg = eng::ui::CreateObject("imgBg", screen->transform());
    eng::RectTransform* bgRect = Rect(bg);
    // Anchors and pivot at the bottom centre make the anchored y the height of the lower edge
    // above the canvas's lower edge. At 0 the screen rests there; at -800, its own height, it is
    // just out of sight.
    bgRect->SetAnchorMin({0.5f, 0.0f});
    bgRect->SetAnchorMax({0.5f, 0.0f});
    bgRect->SetPivot({0.5f, 0.0f});
    bgRect->SetSizeDelta({750.0f, 800.0f});
    bgRect->SetAnchoredPosition({0.0f, 0.0f});
    Panel(bg, "Img_UpgradePanelBg");
    panel->imgBg = bg->transform();
    eng::Transform* b = bg->transform();

    eng::Button* close =
        MakeButton("btnClose", b, {330.0f, 362.0f}, {64.0f, 64.0f}, "Img_Badge", eng::Color::white);
    Label("X", close->transform(), {}, {64.0f, 64.0f}, "X", 34)->SetFontStyle(eng::FontStyle::Bold);
    panel->btnClose = close;

    UIBuildingItem* building = BuildBuildingItem(b);
    // With the panel's middle at 0, the 270 tall row spans y 70 to 340 and leaves the tabs, 12 to
    // 68, just below it.
    Rect(building->gameObject())->SetAnchoredPosition({0.0f, 205.0f});
    panel->buildingItem = building;

    const eng::Color tab(0.3f, 0.36f, 0.5f, 1.0f);
    panel->btnUpgradePanel =
        MakeButton("btnUpgradePanel", b, {-182.0f, 40.0f}, {356.0f, 56.0f}, "Img_UpgradeButton", tab);
    Label("Caption", panel->btnUpgradePanel->transform(), {}, {340.0f, 56.0f}, "UNITS", 26)
        ->SetFontStyle(eng::FontStyle::Bold);
    panel->btnManagerPanel =
        MakeButton("btnManagerPanel", b, {182.0f, 40.0f}, {356.0f, 56.0f}, "Img_UpgradeButton", tab);
    Label("Caption", panel->btnManagerPanel->transform(), {}, {340.0f, 56.0f}, "MANAGERS", 26)
        ->SetFontStyle(eng::FontStyle::Bold);

    // Spans y -395 to 25, so its top covers the lowest 13 units of the tabs, as it is made after
    // them.
    eng::GameObject* listBg = Box("imgUpgradeBg", b, {0.0f, -185.0f}, {730.0f, 420.0f});
    panel->imgUpgradeBg = Picture(listBg, "Img_UpgradeListBg");
    panel->imgUpgradeBg->SetType(eng::Image::Type::Sliced);
    panel->hasManagerBg = GameSprites::Get("Img_UpgradeListBg");
    panel->noManagerBg = GameSprites::Get("Img_UpgradeListBg");

    // The unit list: a scroll view whose content stacks the rows from the top.
    eng::GameObject* units = Box("upgradeItems", b, {0.0f, -185.0f}, {710.0f, 413.0f});
    panel->upgradeItems = units;
    eng::GameObject* area = Box("unitItemsArea", units->transform(), {}, {710.0f, 413.0f});
    auto* scroll = area->AddComponent<eng::ScrollRect>();
    // The opening takes its size from the panel's own constant, so the built layout and the
    // panel's idea of it agree. The mask clips rows that scroll out.
    eng::GameObject* viewport = Box("Viewport", area->transform(), {}, UpgradePanel::kListWithManagers);
    viewport->AddComponent<eng::RectMask2D>();
    // Rows have to go under the returned content, not under the viewport, to be stacked and
    // scrolled.
    eng::Transform* content = StackedList(scroll, viewport, 710.0f, 8.0f);
    panel->unitItemsArea = scroll;
    // One live row is in the list from the start; the template found below supplies further ones.
    // Both come from BuildUnitItem, so they look alike.
    panel->unitItem = BuildUnitItem(content);
    panel->unitItemTemplate = eng::Templates::Find(kUnitItemTemplate);

    // The managers tab: the building's manager cards in a grid.
    eng::GameObject* managers = Hidden(Box("managerItems", b, {0.0f, -185.0f}, {710.0f, 413.0f}));
    // Takes the same area as the unit list and starts hidden, which makes the units the first tab
    // seen.
    panel->managerItems = managers;
    eng::GameObject* cards = Box("Content", managers->transform(), {}, {690.0f, 390.0f});
    auto* grid = cards->AddComponent<eng::GridLayoutGroup>();
    // The cell size comes from the managers screen's constants, so the grid follows when the cards
    // change size.
    grid->SetCellSize({kManagerCellWidth, kManagerCellHeight});
    grid->SetSpacing({16.0f, 16.0f});
    panel->managerItem = BuildManagerItem(cards->transform());
    panel->managerItemTemplate = eng::Templates::Find(kManagerItemTemplate);

    eng::GameObject* hand = Hidden(Box("taskGuild", b, {}, {64.0f, 64.0f}));
    Picture(hand, "Img_Hand");
    panel->taskGuild = hand;
    eng::GameObject* guide = Hidden(Box("buildingUpgradeGuide", b, {60.0f, 165.0f}, {56.0f, 56.0f}));
    Picture(guide, "Img_Hand");
    // A negative angle about z turns the hand a quarter clockwise.
    guide->transform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    panel->buildingUpgradeGuide = guide;

    // A locked building's unlock card.
    panel->close_Unlock_Mask = Mask("close_Unlock_Mask", r);
    // Placed after the screen and before the card, so when shown it covers the first and lies
    // under the second.
    Hidden(panel->close_Unlock_Mask->gameObject());
    eng::GameObject* unlock = Hidden(Box("unlockRoot", r, {0.0f, 0.0f}, {740.0f, 780.0f}));
    Panel(unlock, "Img_UpgradePanelBg");
    panel->unlockRoot = unlock;
    // This second building row and the unlock item are not stored in the panel here;
    // panel->buildingItem remains the row of the sliding screen. They can be reached through
    // unlockRoot.
    Rect(BuildBuildingItem(unlock->transform())->gameObject())->SetAnchoredPosition({0.0f, 230.0f});
    Rect(BuildUnlockItem(unlock->transform())->gameObject())->SetAnchoredPosition({0.0f, -120.0f});
    eng::Button* unlockClose = MakeButton("btnUnlockClose", unlock->transform(), {330.0f, 350.0f},
                                          {64.0f, 64.0f}, "Img_Badge", eng::Color::white);
    Label("X", unlockClose->transform(), {}, {64.0f, 64.0f}, "X", 34)->SetFontStyle(eng::FontStyle::Bold);
    panel->btnUnlockClose = unlockClose;

    // The building-unlock pop-up, moved above the other screens when it opens.
    eng::GameObject* popUp = Hidden(Box("unlockPopUp", canvas, {}, {600.0f, 480.0f}));
    Panel(popUp, "Img_UpgradePanelBg");
    // Added first, because the card is built under a pop-up that already carries its controller.
    popUp->AddComponent<guanbi>();
    BuildBuildingUnlockCard(popUp);
    panel->unlockPopUp = popUp;

    // Two materials made once per panel, grey and green, for the panel to give to its buttons.
    panel->materGray = ButtonMaterial("materGray", eng::Color(0.55f, 0.56f, 0.6f, 1.0f));
    panel->materflash = ButtonMaterial("materflash", eng::Color(0.32f, 0.78f, 0.3f, 1.0f));
    BuildOfficePanel(panel, canvas);
    return panel;
}

// The component sits on a root that stays active while rootUI below it is hidden, so the panel can
// still show the prompt itself.
UserReviewPanel* BuildUserReviewPanel(eng::Transform* canvas) {
    eng::GameObject* root = FullScreen("UserReviewPanel", canvas);
    auto* panel = root->AddComponent<UserReviewPanel>();
    eng::GameObject* prompt = Hidden(FullScreen("rootUI", root->transform()));
    panel->rootUI = prompt;
    eng::GameObject* mask = FullScreen("Mask", prompt->transform());
    // As a raycast target the mask takes the taps that miss the card and keeps them from the
    // screens beneath.
    Picture(mask, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.55f))->SetRaycastTarget(true);

    eng::GameObject* card = Box("Card", prompt->transform(), {}, {620.0f, 520.0f});
    Panel(card, "Img_UpgradePanelBg");
    eng::Transform* c = card->transform();
    Label("Title", c, {0.0f, 190.0f}, {580.0f, 50.0f}, "Enjoying the dairy?", 38)
        ->SetFontStyle(eng::FontStyle::Bold);
    Label("Tips", c, {0.0f, 120.0f}, {580.0f, 40.0f}, "Tap a star to rate us", 26)->SetColor(kSoft);

    eng::GameObject* lit = Box("stars", c, {0.0f, 20.0f}, {520.0f, 96.0f});
    for (int star = 1; star <= 5; ++star) {
        // Stars 1 to 5 are 104 apart and centred: x -208, -104, 0, 104 and 208.
        const eng::Vector2 at{-208.0f + 104.0f * static_cast<float>(star - 1), 20.0f};
        eng::Button* button = MakeButton(("Star" + std::to_string(star)).c_str(), c, at, {92.0f, 92.0f},
                                         "Img_StarOn", eng::Color(0.35f, 0.37f, 0.42f, 1.0f));
        // Simple draws the star whole; slicing would stretch its middle and keep its corners.
        button->GetComponent<eng::Image>()->SetType(eng::Image::Type::Simple);
        // The listener keeps a reference it can test, so a tap after the panel is gone does
        // nothing. The star number is captured by value, since the loop variable changes.
        eng::Ref<UserReviewPanel> self = panel;
        button->onClick.AddListener([self, star] {
            if (UserReviewPanel* review = self.get()) review->StarBtnOnClick(star);
        });
        // The lit copy uses y 0 because its container already stands at the buttons' height of 20.
        Hidden(Box("lit", lit->transform(), {at.x, 0.0f}, {92.0f, 92.0f}));
        // Nothing but these copies is put in the container, so the one just added is child star -
        // 1.
        Picture(lit->transform()->GetChild(static_cast<std::size_t>(star - 1))->gameObject(), "Img_StarOn");
    }
    // Drawn over the buttons; the lit stars catch no pointer.
    lit->transform()->SetAsLastSibling();
    // Children 0 to 4 stand for ratings 1 to 5, so a rating of 3 lights the first three.
    panel->stars = lit->transform();

    // Unlike the stars, these two buttons get no listener here; the panel receives them through
    // its fields.
    panel->btnNextTime = MakeButton("btnNextTime", c, {-140.0f, -170.0f}, {240.0f, 84.0f},
                                    "Img_UpgradeButton", eng::Color(0.45f, 0.48f, 0.55f, 1.0f));
    Label("Caption", panel->btnNextTime->transform(), {}, {230.0f, 84.0f}, "Later", 30)
        ->SetFontStyle(eng::FontStyle::Bold);
    panel->btnRateUs = MakeButton("btnRateUs", c, {140.0f, -170.0f}, {240.0f, 84.0f}, "Img_UpgradeButton",
                                  eng::Color(0.32f, 0.78f, 0.3f, 1.0f));
    Label("Caption", panel->btnRateUs->transform(), {}, {230.0f, 84.0f}, "Rate", 30)
        ->SetFontStyle(eng::FontStyle::Bold);
    return panel;
}

}  // namespace scenes
