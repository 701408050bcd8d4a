/*
 * Builds the managers screen in code and connects its pieces by writing them into the public
 * fields of the screen components. The builders nest: the panel builder makes the open button, the
 * tabs, the lists, a group card with its first cell, and the detail pop-up. A card looks up the
 * cell template while it is being built, so the templates have to be registered before a card is
 * made. States that exclude each other, such as progress bar and top-level badge, are all built at
 * once in the same place with one of them hidden, and later siblings draw over earlier ones.
 */
#include "scenes/managers_screen.h"

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/ui_services/expand_grid_layout_group.h"
#include "framework/ui_services/red_dot.h"
#include "scenes/ui_build.h"
#include "screens/director_card.h"
#include "screens/director_panel.h"
#include "screens/director_puw.h"
#include "screens/ui_manager_item.h"

namespace scenes {

namespace {

const eng::Color kGold(1.0f, 0.82f, 0.25f, 1.0f);
const eng::Color kSoft(0.85f, 0.88f, 0.95f, 1.0f);
constexpr float kCardWidth = 700.0f;
// Height of the title strip. The grid hangs this far below the card's top edge and the card's
// height includes it, so both follow a change here.
constexpr float kCardHeader = 64.0f;
// Four cells of 160 with three gaps of 10 take 670, which fits the grid's width of 680. A wider
// cell or a fifth column would not fit.
constexpr int kCardColumns = 4;

// Hung from the top edge of its parent: `top` is the offset of its top edge from there.
void HangFromTop(eng::GameObject* go, float top) {
    // Anchors and pivot all lie on the top middle, so the offset holds whatever the parent's
    // height is. A negative `top` moves down: -8 puts the top edge 8 units below the parent's. The
    // x position is reset to 0, so a caller that wants another x must set it afterwards.
    eng::RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, top});
}

// A red badge dot.
eng::GameObject* Dot(const char* name, eng::Transform* parent, eng::Vector2 position) {
    // The dot is visible as built; callers that want it off at first wrap it in Hidden.
    eng::GameObject* dot = Box(name, parent, position, {30.0f, 30.0f});
    Picture(dot, "Img_ButtonClose");
    return dot;
}

// A horizontal bar of `size` whose fill the cell sets.
eng::Image* FillBar(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    // The fill is a child of the background with the same size and centre. The fill image is what
    // gets returned, so a caller only has to set a fraction: 0.5 shows the left half.
    eng::GameObject* bg = Box(name, parent, position, size);
    Picture(bg, "Img_SliderBg");
    eng::GameObject* fill = Box("imgProgress", bg->transform(), {}, size);
    eng::Image* bar = Picture(fill, "Img_SliderFill");
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    bar->SetFillAmount(0.0f);
    return bar;
}

// Builds one cell with all its states stacked: the hired face, the dark mask and the hire veil. As
// built it shows a level 0 card with the rare frame, covered by the mask, and the veil is off. A
// null parent leaves the cell standing alone, which the template builder uses.
UIManagerItem* BuildCell(eng::Transform* parent) {
    const eng::Vector2 size{kManagerCellWidth, kManagerCellHeight};
    eng::GameObject* root = Box("ManagerItem0", parent, {}, size);
    eng::Image* face = Sliced(root, "Img_ManagerCellBg");
    // The card button needs a graphic that takes pointer hits, and the root image covers the full
    // cell.
    face->SetRaycastTarget(true);
    auto* cell = root->AddComponent<UIManagerItem>();
    auto* button = root->AddComponent<eng::Button>();
    button->SetTargetGraphic(face);
    cell->btnCard = button;
    eng::Transform* t = root->transform();

    // Both frames share one place and the rare one is shown at first, so switching to epic means
    // hiding this and showing the other. The frame is 138 wide and the head 110, which leaves a
    // border of 14 on each side.
    cell->rareCardBgTag = Box("rareCardBgTag", t, {0.0f, 22.0f}, {138.0f, 138.0f});
    Sliced(cell->rareCardBgTag.get(), "Img_FrameRare");
    cell->epicCardBgTag = Hidden(Box("epicCardBgTag", t, {0.0f, 22.0f}, {138.0f, 138.0f}));
    Sliced(cell->epicCardBgTag.get(), "Img_FrameEpic");
    cell->headIcon = Picture(Box("headIcon", t, {0.0f, 22.0f}, {110.0f, 110.0f}), "director_01");

    eng::GameObject* lv = Box("lvBadge", t, {-42.0f, 86.0f}, {70.0f, 30.0f});
    Sliced(lv, "Img_LvBadge");
    cell->txtLv = Bold(Label("txtLv", lv->transform(), {}, {70.0f, 30.0f}, "lv.0", 20));
    cell->txtLv->SetColor(kGold);

    cell->buffIcon = Picture(Box("buffIcon", t, {-46.0f, -62.0f}, {28.0f, 28.0f}), "buff_income");
    cell->txtCenterBuff = Bold(Ink(
        Label("txtCenterBuff", t, {14.0f, -62.0f}, {100.0f, 30.0f}, "0%", 24, eng::TextAnchor::MiddleLeft)));

    // The bar and its count sit under one object, so a single switch hides both when the badge in
    // the same place is shown.
    eng::GameObject* progress = Box("progress", t, {0.0f, -89.0f}, {140.0f, 24.0f});
    cell->progress = progress;
    cell->imgProgress = FillBar("bar", progress->transform(), {}, {140.0f, 24.0f});
    cell->txtProgress = Bold(Label("txtProgress", progress->transform(), {}, {140.0f, 24.0f}, "0/0", 18));
    eng::GameObject* max = Hidden(Box("maxLv", t, {0.0f, -89.0f}, {90.0f, 26.0f}));
    Sliced(max, "Img_MaxBadge");
    Bold(Label("Text", max->transform(), {}, {90.0f, 26.0f}, "MAX", 20));
    cell->maxLv = max;

    // Not hired and nothing collected: a dark card with what hiring needs.
    eng::GameObject* mask = Box("cardMask", t, {}, size);
    Sliced(mask, "Img_CellMask");
    cell->cardMask = mask;
    // A second head image at the same offset and size as headIcon, tinted almost black to leave a
    // silhouette. It is an image of its own, so a change of the manager's picture has to be made
    // on both.
    cell->maskHeadIcon = Picture(Box("maskHeadIcon", mask->transform(), {0.0f, 22.0f}, {110.0f, 110.0f}),
                                 "director_01", eng::Color(0.25f, 0.25f, 0.3f, 1.0f));
    Picture(Box("lock", mask->transform(), {0.0f, 22.0f}, {44.0f, 44.0f}), "Img_Lock");
    cell->txtNeedTips =
        Bold(Label("txtNeedTips", mask->transform(), {0.0f, -70.0f}, {150.0f, 60.0f}, "", 18));
    cell->txtNeedTips->SetColor(kSoft);

    // Not hired yet but hireable: a green veil with the hire button.
    eng::GameObject* hire = Hidden(Box("unlockMask", t, {}, size));
    cell->unlockMask = hire;
    // The veil is a button as large as the cell and lies above the card's own button, so a tap
    // beside the small hire button also lands on a hire button and does not open the card. Its low
    // alpha lets the card show through.
    eng::Button* veil = ButtonBox("btnUnlockBg", hire->transform(), {}, size, "Img_HireMask", "", 0);
    veil->GetComponent<eng::Image>()->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 0.3f));
    cell->btnUnlockBg = veil;
    cell->btnUnlock = ButtonBox("btnUnlock", hire->transform(), {0.0f, -75.0f}, {150.0f, 54.0f},
                                "Img_HireMask", "HIRE", 26);

    // The corner marks are made last so that they draw above the mask and the veil.
    eng::GameObject* up = Hidden(Box("upgradeTips", t, {56.0f, 86.0f}, {34.0f, 34.0f}));
    Picture(up, "Img_UpgradeArrow");
    cell->upgradeTips = up;
    eng::GameObject* newCard = Hidden(Box("unlokcTips", t, {0.0f, 102.0f}, {72.0f, 26.0f}));
    Sliced(newCard, "Img_FreeBadge");
    Bold(Label("Text", newCard->transform(), {}, {72.0f, 26.0f}, "NEW", 18));
    cell->unlokcTips = newCard;
    cell->unlockTips_Red = Hidden(Dot("unlockTips_Red", t, {66.0f, 94.0f}));
    return cell;
}

// Template builders take no arguments and return the root object, so this wrapper passes no parent
// and steps from the component to its object.
eng::GameObject* BuildCellObject() {
    return BuildCell(nullptr)->gameObject();
}

// Builds a group card with one row and its first cell. The cell template must already be
// registered, because the card stores the result of looking it up.
DirectorCard* BuildCard(eng::Transform* parent) {
    // 64 for the title strip, 210 for one row of cells and 22 left below it make 296.
    const float height = kCardHeader + kManagerCellHeight + 22.0f;
    eng::GameObject* root = Box("DirectorCard", parent, {}, {kCardWidth, height});
    Sliced(root, "Img_GroupCardBg");
    auto* card = root->AddComponent<DirectorCard>();
    eng::Transform* t = root->transform();

    eng::GameObject* icon = Box("imgIcon", t, {}, {48.0f, 48.0f});
    HangFromTop(icon, -8.0f);
    // This must come after HangFromTop, which writes the whole position with x at 0. The card
    // reaches from -350 to 350, so the icon's left edge lies 16 units inside it.
    Rect(icon)->SetAnchoredPosition({-310.0f, -8.0f});
    card->imgIcon = Picture(icon, "group_1");
    eng::GameObject* title = Box("txtTitle", t, {}, {520.0f, 48.0f});
    HangFromTop(title, -8.0f);
    // The title spans x from -280 to 240, so its left edge begins 6 units after the icon's right
    // edge at -286.
    Rect(title)->SetAnchoredPosition({-20.0f, -8.0f});
    auto* text = title->AddComponent<eng::Text>();
    text->SetFontSize(32);
    text->SetAlignment(eng::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    Bold(Ink(text));
    card->txtTitle = text;

    eng::GameObject* grid = Box("Grid", t, {}, {kCardWidth - 20.0f, kManagerCellHeight});
    HangFromTop(grid, -kCardHeader);
    auto* layout = grid->AddComponent<GameCore::ExpandGridLayoutGroup>();
    // The cell size repeats the constants BuildCell uses for its root, so the grid does not
    // stretch a cell away from the fixed offsets of its children.
    layout->SetCellSize({kManagerCellWidth, kManagerCellHeight});
    layout->SetSpacing({10.0f, 12.0f});
    layout->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(kCardColumns);
    layout->SetChildAlignment(eng::TextAnchor::UpperCenter);
    card->layoutGroup = layout;
    // The first cell is built straight into the grid and is a live object, while itemTemplate
    // refers to the registered cell template. Both come from BuildCell, so they have the same
    // layout.
    card->itemPrefab = BuildCell(grid->transform());
    card->itemTemplate = eng::Templates::Find(kManagerItemTemplate);
    return card;
}

eng::GameObject* BuildCardObject() {
    return BuildCard(nullptr)->gameObject();
}

// One tab: the button (shown while another tab is chosen), the head image at the same place (shown while
// this tab is chosen) and the badge.
struct Tab {
    eng::Button* button;
    eng::Image* head;
    eng::GameObject* dot;
};
// Button and head get the same place and size, and the head is made second, so it covers the
// button while both are shown. The dot's centre is 98 to the right of a tab whose half width is
// 110, which puts it 12 inside the right edge. Everything is placed around y 0, and the caller
// moves the finished row.
Tab BuildTab(eng::Transform* parent, const char* button, const char* head, const char* dot, const char* label,
             float x) {
    const eng::Vector2 size{220.0f, 70.0f};
    Tab tab{};
    tab.button = ButtonBox(button, parent, {x, 0.0f}, size, "Img_TabButton", label, 26);
    eng::GameObject* chosen = Box(head, parent, {x, 0.0f}, size);
    tab.head = Sliced(chosen, "Img_TabHead");
    Bold(Ink(Label("Text", chosen->transform(), {}, size, label, 26)));
    tab.dot = Hidden(Dot(dot, parent, {x + 98.0f, 28.0f}));
    return tab;
}

// Builds one scrolling list: the area with the scroll component, a viewport of the same size that
// clips, and the stacked content in it. Its width of 720 leaves 10 units on each side of a 700
// wide card.
eng::ScrollRect* TabView(const char* name, eng::Transform* parent) {
    const eng::Vector2 size{720.0f, 880.0f};
    eng::GameObject* area = Box(name, parent, {0.0f, -120.0f}, size);
    auto* scroll = area->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = Box("Viewport", area->transform(), {}, size);
    // Cuts off cards that scroll past the viewport; without it they would draw over the tabs and
    // the hire button.
    viewport->AddComponent<eng::RectMask2D>();
    // Drags on the gaps between the cards scroll too.
    Picture(viewport, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.01f))->SetRaycastTarget(true);
    StackedList(scroll, viewport, size.x, 14.0f);
    return scroll;
}

// A counter of the wallet: its icon and the value.
eng::Text* Counter(const char* name, eng::Transform* parent, eng::Vector2 position, const char* icon) {
    // Only the value text is returned, since the icon stays as it is. The value begins at x -40,
    // just right of the icon's edge at -42, and is left-aligned so that longer numbers grow away
    // from the icon.
    eng::GameObject* box = Box(name, parent, position, {170.0f, 46.0f});
    Sliced(box, "Img_LvBadge");
    Picture(Box("Icon", box->transform(), {-60.0f, 0.0f}, {36.0f, 36.0f}), icon);
    return Bold(Label("Value", box->transform(), {20.0f, 0.0f}, {120.0f, 46.0f}, "0", 26,
                      eng::TextAnchor::MiddleLeft));
}

}  // namespace

// The card builder looks up the cell template, so both are registered together and the public
// builders call this first.
void RegisterManagerTemplates() {
    eng::Templates::Register(kManagerItemTemplate, BuildCellObject);
    eng::Templates::Register(kDirectorCardTemplate, BuildCardObject);
}

UIManagerItem* BuildManagerItem(eng::Transform* parent) {
    RegisterManagerTemplates();
    return BuildCell(parent);
}

DirectorCard* BuildDirectorCard(eng::Transform* parent) {
    RegisterManagerTemplates();
    return BuildCard(parent);
}

// Builds the pop-up with the pieces of every state in place and returns it switched off. Pieces
// that share a position are alternatives, and the ones made later draw in front.
DirectorPUW* BuildDirectorPUW(eng::Transform* parent) {
    eng::GameObject* go = FullScreen("DirectorPUW", parent);
    auto* popUp = go->AddComponent<DirectorPUW>();
    eng::GameObject* shade = FullScreen("Mask", go->transform());
    // The shade takes pointer hits over the full screen, so taps beside the box do not reach the
    // list behind it.
    Picture(shade, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);

    eng::GameObject* box = Box("root", go->transform(), {0.0f, 0.0f}, {640.0f, 960.0f});
    Sliced(box, "Img_PopupBg")->SetRaycastTarget(true);
    // The group sits on the box and not on the full-screen object, so fading it leaves the shade
    // at its own darkness.
    popUp->root = box->AddComponent<eng::CanvasGroup>();
    eng::Transform* r = box->transform();

    popUp->txtName = Bold(Ink(Label("txtName", r, {0.0f, 420.0f}, {520.0f, 56.0f}, "", 42)));
    popUp->btnClose = ButtonBox("btnClose", r, {280.0f, 440.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    popUp->txtTip =
        Ink(Label("txtTip", r, {-135.0f, 370.0f}, {260.0f, 36.0f}, "", 24, eng::TextAnchor::MiddleRight));
    // The tip is right-aligned and ends at x -5, and this name is left-aligned and starts at 5, so
    // the two read as one centred line with a gap of 10.
    popUp->txtBuildingName = Bold(Ink(
        Label("txtBuildingName", r, {135.0f, 370.0f}, {260.0f, 36.0f}, "", 24, eng::TextAnchor::MiddleLeft)));

    // The portrait with its frame, the white flash over it and the mask of a manager not hired.
    popUp->rareCardBgTag = Box("rareCardBgTag", r, {0.0f, 200.0f}, {170.0f, 170.0f});
    Sliced(popUp->rareCardBgTag.get(), "Img_FrameRare");
    popUp->epicCardBgTag = Hidden(Box("epicCardBgTag", r, {0.0f, 200.0f}, {170.0f, 170.0f}));
    Sliced(popUp->epicCardBgTag.get(), "Img_FrameEpic");
    // Made before the portrait so that it glows behind it; the spark, upgradeFx1, is made after
    // the portrait and draws in front.
    eng::GameObject* fx = Hidden(Box("upgradeFx", r, {0.0f, 200.0f}, {300.0f, 300.0f}));
    Picture(fx, "Img_UpgradeFx", eng::Color(1.0f, 1.0f, 1.0f, 0.8f));
    popUp->upgradeFx = fx;
    popUp->headIcon = Picture(Box("headIcon", r, {0.0f, 200.0f}, {110.0f, 110.0f}), "director_01");
    popUp->headIcon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    eng::GameObject* white = Box("whiteSprite", r, {0.0f, 200.0f}, {110.0f, 110.0f});
    popUp->whiteSprite = white;
    // Starts with alpha 0, so the object can stay active without being seen until the alpha is
    // raised for a flash.
    popUp->whiteHeadIcon = Picture(Box("whiteHeadIcon", white->transform(), {}, {110.0f, 110.0f}),
                                   "director_01_white", eng::Color(1.0f, 1.0f, 1.0f, 0.0f));
    eng::GameObject* fx1 = Hidden(Box("upgradeFx1", r, {0.0f, 200.0f}, {200.0f, 200.0f}));
    Picture(fx1, "Img_Spark");
    popUp->upgradeFx1 = fx1;
    // Made after the portrait, the flash and the spark, so it covers them all. At 170 it also
    // covers the whole frame.
    eng::GameObject* mask = Box("cardMask", r, {0.0f, 200.0f}, {170.0f, 170.0f});
    Sliced(mask, "Img_CellMask", eng::Color(1.0f, 1.0f, 1.0f, 0.75f));
    popUp->cardMask = mask;
    popUp->maskHeadIcon = Picture(Box("maskHeadIcon", mask->transform(), {}, {110.0f, 110.0f}), "director_01",
                                  eng::Color(0.25f, 0.25f, 0.3f, 1.0f));
    Picture(Box("lock", mask->transform(), {}, {56.0f, 56.0f}), "Img_Lock");

    eng::GameObject* lv = Box("lvBadge", r, {0.0f, 55.0f}, {140.0f, 44.0f});
    Sliced(lv, "Img_LvBadge");
    popUp->txtLv = Bold(Label("txtLv", lv->transform(), {}, {140.0f, 44.0f}, "lv.0", 30));
    popUp->txtLv->SetColor(kGold);

    // Cards: the bar with the plain count, and the count of the card kind (red while short).
    eng::GameObject* progress = Box("progress", r, {0.0f, 0.0f}, {460.0f, 80.0f});
    popUp->progress = progress;
    popUp->sdProgress = BarSlider("sdProgress", progress->transform(), {0.0f, 14.0f}, {420.0f, 30.0f});
    popUp->txtProgress =
        Bold(Label("txtProgress", progress->transform(), {0.0f, 14.0f}, {420.0f, 30.0f}, "0/0", 22));
    popUp->txtRareCard = Bold(Ink(Label("txtRareCard", progress->transform(), {30.0f, -26.0f},
                                        {140.0f, 34.0f}, "", 26, eng::TextAnchor::MiddleLeft)));
    popUp->txtEpicCard = Bold(Ink(Label("txtEpicCard", progress->transform(), {30.0f, -26.0f},
                                        {140.0f, 34.0f}, "", 26, eng::TextAnchor::MiddleLeft)));
    // The card icon is a child of the count, so hiding the count hides its icon too. The text
    // starts at x -40 and the icon ends at -50, both measured in the progress object.
    Picture(Box("cardIcon", popUp->txtRareCard->transform(), {-95.0f, 0.0f}, {30.0f, 30.0f}),
            "Icon_RareCard");
    Picture(Box("cardIcon", popUp->txtEpicCard->transform(), {-95.0f, 0.0f}, {30.0f, 30.0f}),
            "Icon_EpicCard");
    // The rare count stays visible, which matches the rare frame shown at first.
    Hidden(popUp->txtEpicCard->gameObject());

    // The buff: current and next, or only the current one at the top level.
    popUp->buffIcon = Picture(Box("buffIcon", r, {-170.0f, -95.0f}, {44.0f, 44.0f}), "buff_income");
    eng::GameObject* buff = Box("buffValue", r, {20.0f, -95.0f}, {320.0f, 48.0f});
    popUp->buffValue = buff;
    popUp->txtCurBuff =
        Bold(Ink(Label("txtCurBuff", buff->transform(), {-90.0f, 0.0f}, {130.0f, 48.0f}, "0%", 34)));
    // A quarter turn clockwise makes an upward arrow point right, from the current value to the
    // next.
    Picture(Box("arrow", buff->transform(), {0.0f, 0.0f}, {30.0f, 30.0f}), "Img_UpgradeArrow")
        ->transform()
        ->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    popUp->txtNextBuff =
        Bold(Label("txtNextBuff", buff->transform(), {90.0f, 0.0f}, {130.0f, 48.0f}, "0%", 34));
    popUp->txtNextBuff->SetColor(eng::Color(0.2f, 0.6f, 0.2f, 1.0f));
    // Placed at the centre of buffValue but hung from the box, so it can be shown while the pair
    // of values is hidden.
    popUp->txtCenterBuff = Bold(Ink(Label("txtCenterBuff", r, {20.0f, -95.0f}, {200.0f, 48.0f}, "0%", 36)));
    Hidden(popUp->txtCenterBuff->gameObject());
    popUp->txtBuffDec = Ink(Label("txtBuffDec", r, {0.0f, -160.0f}, {560.0f, 70.0f}, "", 24));

    // The milk trucks' auto switch (manager 3 only).
    popUp->btnAutoOn =
        ButtonBox("btnAutoOn", r, {0.0f, -235.0f}, {220.0f, 60.0f}, "Img_AutoOn", "AUTO: ON", 24);
    // Both switch buttons share one place and start hidden, so a manager without the switch shows
    // neither.
    Hidden(popUp->btnAutoOn->gameObject());
    popUp->btnAutoOff =
        ButtonBox("btnAutoOff", r, {0.0f, -235.0f}, {220.0f, 60.0f}, "Img_AutoOff", "AUTO: OFF", 24);
    Hidden(popUp->btnAutoOff->gameObject());

    // The coin cost.
    eng::GameObject* cost = Box("area", r, {0.0f, -305.0f}, {300.0f, 50.0f});
    auto* row = cost->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(10.0f);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // With control and expansion off, the row only positions its children and leaves their sizes
    // alone. The coin picture is a child of the text and not of the row, so the row does not count
    // it as an item.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    popUp->area = row;
    popUp->txtCoin = Bold(Ink(Label("txtCoin", cost->transform(), {}, {200.0f, 50.0f}, "", 30)));
    // The coin goes with the figure: no coin cost, no coin.
    Picture(Box("coinIcon", popUp->txtCoin->transform(), {-80.0f, 0.0f}, {40.0f, 40.0f}), "Icon_Coin");

    // The button gets no label of its own; the caption is a separate text kept in txtBtnTips so
    // that it can be changed.
    eng::Button* upgrade =
        ButtonBox("btnUpgrade", r, {0.0f, -395.0f}, {300.0f, 100.0f}, "Img_ButtonGreen", "", 0);
    popUp->btnUpgrade = upgrade;
    popUp->txtBtnTips = Bold(Label("txtBtnTips", upgrade->transform(), {}, {300.0f, 100.0f}, "Upgrade", 40));
    // Takes the place of the upgrade button at the top level, so the two are not meant to be shown
    // together.
    eng::GameObject* top = Hidden(Box("maxlv", r, {0.0f, -395.0f}, {300.0f, 90.0f}));
    Sliced(top, "Img_MaxBadge");
    Bold(Label("Text", top->transform(), {}, {300.0f, 90.0f}, "MAX LEVEL", 36));
    popUp->maxlv = top;

    go->SetActive(false);
    return popUp;
}

// Builds the open button first and the panel's root after it, so the open screen covers the
// button. Inside the root the screen comes first and the pop-up last, which puts the pop-up in
// front.
DirectorPanel* BuildDirectorPanel(eng::GameObject* canvas) {
    RegisterManagerTemplates();
    // The open button with the upgrade badge, beside the office's in the bottom row.
    eng::Button* open = ButtonBox("BtnManagers", canvas->transform(), {-130.0f, -590.0f}, {150.0f, 110.0f},
                                  "Img_ManagersButton", "Managers", 26);
    eng::GameObject* badge = Box("RedDot", open->transform(), {62.0f, 44.0f}, {34.0f, 34.0f});
    Picture(badge, "Img_ButtonClose");
    // The dot names the upgrade tag instead of being stored in a panel field, and it hangs from
    // the open button, so it can be seen while the screen is closed.
    badge->AddComponent<RedDot>()->redDotTag = RedDotTag::DirectorUpgrade;

    eng::GameObject* root = FullScreen("DirectorPanel", canvas->transform());
    auto* panel = root->AddComponent<DirectorPanel>();
    // The button is not a child of the panel and may outlive it. The listener therefore keeps a
    // reference it can test and does nothing once the panel is gone.
    eng::Ref<DirectorPanel> self(panel);
    open->onClick.AddListener([self] {
        if (DirectorPanel* live = self.get()) live->ShowPanel();
    });

    eng::GameObject* screen = FullScreen("panelRoot", root->transform());
    // The background takes pointer hits, so taps on empty parts of the screen do not reach what
    // lies behind.
    Picture(screen, "Img_ManagerPanelBg")->SetRaycastTarget(true);
    panel->panelRoot = screen;
    eng::Transform* s = screen->transform();

    eng::GameObject* header = Box("header", s, {}, {730.0f, 96.0f});
    HangFromTop(header, -16.0f);
    Sliced(header, "Img_ManagerHeader");
    panel->txtTitle = Bold(Label("txtTitle", header->transform(), {-40.0f, 0.0f}, {560.0f, 96.0f}, "", 36));
    panel->btnClose = ButtonBox("btnClose", s, {310.0f, 603.0f}, {76.0f, 76.0f}, "Img_ButtonClose", "X", 38);
    panel->txtDec = Label("txtDec", s, {0.0f, 530.0f}, {690.0f, 70.0f}, "", 22);
    panel->txtDec->SetColor(kSoft);
    panel->txtCoin = Counter("coin", s, {-100.0f, 470.0f}, "Icon_Coin");
    panel->txtDiamond = Counter("diamond", s, {100.0f, 470.0f}, "Icon_Diamond");

    const Tab production =
        BuildTab(s, "btnWorkshop", "imgHeadWorkshop", "normalRedDot", "Production", -235.0f);
    const Tab sales = BuildTab(s, "btnSales", "imgHeadSales", "salesRedDot", "Sales", 0.0f);
    const Tab super = BuildTab(s, "btnSuper", "imgHeadSuper", "superRedDot", "Super", 235.0f);
    // Raises the three tabs from y 0 to 395 and keeps each x. Dots keep their lead of 28 over the
    // tab, hence 423: the Sales dot goes from (98, 28) to (98, 423). Tabs 220 wide at steps of 235
    // leave gaps of 15.
    for (const Tab* tab : {&production, &sales, &super}) {
        eng::RectTransform* button = eng::AsRect(tab->button->transform());
        button->SetAnchoredPosition({button->anchoredPosition().x, 395.0f});
        eng::RectTransform* head = tab->head->rectTransform();
        head->SetAnchoredPosition({head->anchoredPosition().x, 395.0f});
        eng::RectTransform* dot = Rect(tab->dot);
        dot->SetAnchoredPosition({dot->anchoredPosition().x, 423.0f});
    }
    panel->btnWorkshop = production.button;
    panel->imgHeadWorkshop = production.head;
    panel->normalRedDot = production.dot;
    panel->btnSales = sales.button;
    panel->imgHeadSales = sales.head;
    panel->salesRedDot = sales.dot;
    panel->btnSuper = super.button;
    panel->imgHeadSuper = super.head;
    panel->superRedDot = super.dot;

    // The three lists lie on top of each other, one per tab, so only the chosen one should be
    // active. They reach from y 320 down to -560, between the tabs, which end at 360, and the hire
    // button, which begins at -570.
    panel->srrWorkshopStatus = TabView("srrWorkshopStatus", s);
    panel->srrSalesStatus = TabView("srrSalesStatus", s);
    panel->srrSuperStatus = TabView("srrSuperStatus", s);

    panel->btnHireManagers = ButtonBox("btnHireManagers", s, {0.0f, -612.0f}, {360.0f, 84.0f},
                                       "Img_ButtonGreen", "HIRE MANAGERS", 32);

    // This card hangs from the screen itself and not from one of the lists. Its object is renamed
    // so that it can be told from other cards.
    panel->cardPrefab = BuildCard(s);
    panel->cardPrefab->gameObject()->SetName("cardPrefab");
    panel->cardTemplate = eng::Templates::Find(kDirectorCardTemplate);
    // The pop-up hangs from the root beside the screen, so switching the screen off does not hide
    // it; it has to be closed on its own.
    panel->popUpCard = BuildDirectorPUW(root->transform());
    // Only the screen is switched off. The object with the DirectorPanel component stays active,
    // so the component can run and open the screen again.
    screen->SetActive(false);
    return panel;
}

}  // namespace scenes
