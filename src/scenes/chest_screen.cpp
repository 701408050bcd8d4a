// The chest screen as both world scenes place it: the closed chest with its count of hidden items at the
// bottom, the large reveal tile in the middle, six summary tiles above, the skip and close buttons, and the
// (unused) preview; and the stage of chest models below the world with its own camera rig.

#include <array>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "scenes/shop_screens.h"
#include "scenes/ui_build.h"
#include "screens/chest_item_show_ui.h"
#include "screens/chest_open_btn.h"
#include "screens/chest_open_ctrl.h"
#include "screens/chest_panel.h"
#include "screens/icons.h"

namespace scenes {

namespace {

const eng::Color kInk(0.2f, 0.15f, 0.1f, 1.0f);
// The stage stands this far below the ground, out of the world cameras' sight.
const eng::Vector3 kStagePosition{0.0f, -400.0f, 0.0f};

// One controller shared by the three chest models. Both triggers work from any state, so a chest
// can be told to close while it is still opening.
const std::shared_ptr<const eng::AnimatorController>& ChestAnimations() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("ChestOpen");
        b.Trigger("Open");
        b.Trigger("Close");
        b.State("Idle", 1.0f, true);
        // Exit time 1 means the whole clip plays before the state returns to Idle, without any
        // parameter. Open ends the same way, so neither state is held.
        b.State("Close", 0.3f).Transition("Idle").ExitTime(1.0f);
        b.State("Open", 0.5f).Transition("Idle").ExitTime(1.0f);
        b.AnyState("Open").If("Open");
        b.AnyState("Close").If("Close");
        return b.Build();
    }();
    return controller;
}

// Layout of one tile kind, so that one builder can serve both sizes. The y values are offsets from
// the tile's centre: the large tile is 420 high, so its bar at -178 with a height of 30 ends at
// -193, inside the edge at -210.
struct TileSize {
    eng::Vector2 size;
    float iconY;
    float countY;
    float levelY;
    float barY;
    int countFont;
};

// A reveal or summary tile; a summary tile has the per-type count icons (`countImg`).
ChestItemShowUI* BuildItemTile(const char* name, eng::Transform* parent, eng::Vector2 position,
                               const TileSize& look, bool summary) {
    // Children are drawn in the order they are created, so moving a block below changes what
    // covers what. The flash, for example, comes before the icon and stays behind it.
    eng::GameObject* go = Box(name, parent, position, look.size);
    auto* tile = go->AddComponent<ChestItemShowUI>();
    eng::Image* bg = Picture(go, "Img_ItemBgMoney");
    bg->SetType(eng::Image::Type::Sliced);
    tile->bg = bg;

    eng::GameObject* flash = Box("WhiteBall", go->transform(), {}, look.size * 1.1f);
    tile->whiteball = Picture(flash, "Img_WhiteBall", eng::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Hidden twice over, by being inactive and by an alpha of 0. Whoever shows the flash has to
    // change both.
    flash->SetActive(false);
    eng::GameObject* sparks = Box("White", go->transform(), {}, {10.0f, 10.0f});
    tile->white = sparks->AddComponent<eng::ParticleSystem>();

    tile->icon = Picture(Box("Icon", go->transform(), {0.0f, look.iconY}, {120.0f, 120.0f}), "Img_ItemMoney");

    eng::GameObject* count = Box("CountGroup", go->transform(), {0.0f, look.countY}, {look.size.x, 60.0f});
    tile->showCountObj = count;
    tile->addCount = Label("AddCount", count->transform(), {}, {160.0f, 72.0f}, "+0", look.countFont);
    tile->addCount->SetFontStyle(eng::FontStyle::Bold);
    // Lets a long amount run past its 160 by 72 box in either direction instead of being wrapped
    // or cut off.
    tile->addCount->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    tile->addCount->SetVerticalOverflow(eng::VerticalWrapMode::Overflow);
    // The large reveal tile skips this block, so its countImg stays unset and showCountIcons stays
    // empty.
    if (summary) {
        eng::GameObject* icons = Box("CountImg", count->transform(), {-60.0f, 0.0f}, {56.0f, 56.0f});
        for (const char* sprite : {"Icon_Money", "Icon_Coin", "Icon_RareCard", "Icon_EpicCard"}) {
            eng::GameObject* one = Box(sprite, icons->transform(), {}, {48.0f, 48.0f});
            Picture(one, sprite);
            // The four icons lie on the same spot, so they start hidden and one at a time can be
            // shown.
            one->SetActive(false);
            tile->showCountIcons.push_back(one);
        }
        tile->countImg = icons;
    }

    // Sits above the tile, 30 over its top edge: at 240 for the large tile and 155 for a summary
    // tile.
    eng::Text* title = Label("DesText", go->transform(), {0.0f, look.size.y / 2.0f + 30.0f},
                             {look.size.x + 80.0f, 48.0f}, "", summary ? 26 : 38);
    title->SetFontStyle(eng::FontStyle::Bold);
    tile->desText = title;

    eng::GameObject* level = Box("Level", go->transform(), {0.0f, look.levelY}, {110.0f, 36.0f});
    tile->lvBg = Picture(level, "Img_LvBgRare");
    tile->lvBg->SetType(eng::Image::Type::Sliced);
    tile->lvText = Label("LvText", level->transform(), {}, {110.0f, 36.0f}, "", 26);
    tile->lvObj = level;

    eng::GameObject* bar = Box("Progress", go->transform(), {0.0f, look.barY}, {look.size.x - 30.0f, 30.0f});
    Picture(bar, "Img_BarBg");
    // Four units smaller than the bar in both directions, which leaves a border of 2 all round.
    // For the large tile that is 286 by 26 within 290 by 30.
    eng::GameObject* fill = Box("Fill", bar->transform(), {}, {look.size.x - 34.0f, 26.0f});
    eng::Image* filled = Picture(fill, "Img_BarFill");
    // With the filled type the amount cuts the picture off horizontally, so progress is shown
    // without resizing the object. It starts at 0, an empty bar.
    filled->SetType(eng::Image::Type::Filled);
    filled->SetFillMethod(eng::Image::FillMethod::Horizontal);
    filled->SetFillAmount(0.0f);
    tile->progress = filled;
    tile->progressText = Label("ProgressText", bar->transform(), {}, {look.size.x - 30.0f, 30.0f}, "", 22);
    // Gives the bar, its fill and its text one common alpha, so they can fade as a unit.
    bar->AddComponent<eng::CanvasGroup>();
    tile->progressObj = bar;

    // Centred 10 units inside the top right corner, so the mark sticks out over the edge: (150,
    // 200) on the large tile, (90, 115) on a summary tile.
    eng::GameObject* fresh =
        Box("New", go->transform(), {look.size.x / 2.0f - 10.0f, look.size.y / 2.0f - 10.0f}, {64.0f, 64.0f});
    Picture(fresh, "Img_NewMark");
    Label("Text", fresh->transform(), {}, {64.0f, 64.0f}, "NEW", 18)->SetFontStyle(eng::FontStyle::Bold);
    tile->newUnlcokObj = fresh;

    // The orders differ between these lists: index 0 is the rare card in itemBgs but money in
    // itemSprites, and lvBgs has entries for the two card kinds only. An index for one list does
    // not fit another, so do not sort them alike.
    for (const char* sprite : {"Img_ItemBgRare", "Img_ItemBgEpic", "Img_ItemBgCoin", "Img_ItemBgMoney"})
        tile->itemBgs.push_back(GameSprites::Get(sprite));
    for (const char* sprite : {"Img_LvBgRare", "Img_LvBgEpic"})
        tile->lvBgs.push_back(GameSprites::Get(sprite));
    for (const char* sprite : {"Img_ItemMoney", "Img_ItemCoin", "Img_ItemRareCard", "Img_ItemEpicCard"})
        tile->itemSprites.push_back(GameSprites::Get(sprite));
    // Tiles start hidden, whichever kind they are.
    go->SetActive(false);
    return tile;
}

// The preview of a chest that asks first: its picture, four rows and the open and close buttons.
void BuildPreview(ChestPanel* panel, eng::Transform* root) {
    eng::GameObject* popup = eng::ui::CreateObject("Preview", root);
    eng::ui::Stretch(Rect(popup));
    // Being a raycast target, the mask stops taps outside the box from reaching the buttons
    // beneath the popup.
    Picture(popup, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
    eng::GameObject* box = Box("Box", popup->transform(), {}, {560.0f, 640.0f});
    Picture(box, "Img_PopupBg")->SetType(eng::Image::Type::Sliced);
    panel->chestIc =
        Picture(Box("Chest", box->transform(), {0.0f, 180.0f}, {160.0f, 160.0f}), "Img_ChestFree_Open");
    // chestItemUIs is filled in this order, money, rare card, epic card, coin, which is again
    // different from the tile lists. The rows stand side by side at x -180, -60, 60 and 180,
    // centred in the box.
    const std::array<const char*, 4> rows = {"Icon_Money", "Icon_RareCard", "Icon_EpicCard", "Icon_Coin"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::GameObject* row = Box(rows[i], box->transform(),
                                   {-180.0f + static_cast<float>(i) * 120.0f, 20.0f}, {100.0f, 110.0f});
        Picture(Box("Icon", row->transform(), {0.0f, 15.0f}, {56.0f, 56.0f}), rows[i]);
        auto* item = row->AddComponent<ChestItemUI>();
        item->countText = Label("Count", row->transform(), {0.0f, -38.0f}, {100.0f, 36.0f}, "", 28);
        item->countText->SetColor(kInk);
        row->SetActive(false);
        panel->chestItemUIs.push_back(item);
    }
    // Has no caption of its own, because the Free, Cost and Ad children supply it. They cover the
    // same area and none is hidden here, so ChestOpenBtn receives all three to choose from.
    eng::Button* open =
        ButtonBox("OpenBtn", box->transform(), {0.0f, -170.0f}, {280.0f, 96.0f}, "Img_ButtonGreen", "", 0);
    auto* look = open->gameObject()->AddComponent<ChestOpenBtn>();
    look->freeObj = Label("Free", open->transform(), {}, {280.0f, 96.0f}, "Open", 40)->gameObject();
    eng::GameObject* cost = Box("Cost", open->transform(), {}, {280.0f, 96.0f});
    auto* icons = cost->AddComponent<Icons>();
    for (const auto& [type, sprite] :
         std::array<std::pair<ResourcesType, const char*>, 4>{{{ResourcesType::Money, "Icon_Money"},
                                                               {ResourcesType::Diamond, "Icon_Diamond"},
                                                               {ResourcesType::Coin, "Icon_Coin"},
                                                               {ResourcesType::Ticket, "Icon_Ticket"}}}) {
        eng::GameObject* icon = Box(sprite, cost->transform(), {-60.0f, 0.0f}, {48.0f, 48.0f});
        Picture(icon, sprite);
        icon->SetActive(false);
        // Each icon is stored with its resource type, so it can be found by type and its place in
        // the list does not matter.
        icons->resourcesIcons.push_back({type, icon});
    }
    look->costIcons = icons;
    look->costText = Label("Amount", cost->transform(), {30.0f, 0.0f}, {140.0f, 96.0f}, "0", 40);
    look->costObj = cost;
    look->adsObj = Label("Ad", open->transform(), {}, {280.0f, 96.0f}, "Watch", 40)->gameObject();
    panel->btnShowUI = look;
    panel->openBtn = open;
    // With a size of 80 at (240, 280) the button fits exactly into the top right corner of the 560
    // by 640 box.
    panel->clostBtn =
        ButtonBox("CloseBtn", box->transform(), {240.0f, 280.0f}, {80.0f, 80.0f}, "Img_ButtonClose", "X", 40);
    popup->SetActive(false);
    panel->popupUI = popup;
}

}  // namespace

// Creates the stage as a root object under the name ChestOpenCtrl::kObjectName, apart from any
// canvas, and returns it with its chests hidden.
ChestOpenCtrl* BuildChestOpenStage() {
    eng::GameObject* root = eng::GameObject::Create(ChestOpenCtrl::kObjectName);
    root->transform()->SetPosition(kStagePosition);
    auto* stage = root->AddComponent<ChestOpenCtrl>();

    eng::GameObject* rig = eng::GameObject::Create("CameraRig", root->transform());
    // From 3 up and 8 back, a downward tilt of 20 degrees drops about 2.9 over the distance, so
    // the camera aims almost exactly at the stage origin where the chests stand.
    rig->transform()->SetLocalPosition({0.0f, 3.0f, -8.0f});
    rig->transform()->SetLocalRotation(eng::Quaternion::Euler(20.0f, 0.0f, 0.0f));
    auto* camera = rig->AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    // Half the visible height, so the view is 6 units high and a chest of 2 by 1.4 fits with room
    // to spare.
    camera->SetOrthographicSize(3.0f);
    // A higher depth draws later, so this picture comes on top of cameras with depth 0.
    camera->SetDepth(1.0f);
    stage->cameraParent = rig;

    const std::array<eng::Color, 3> colours = {eng::Color(0.69f, 0.48f, 0.24f, 1.0f),
                                               eng::Color(0.24f, 0.48f, 0.82f, 1.0f),
                                               eng::Color(0.56f, 0.27f, 0.78f, 1.0f)};
    // Free, rare, epic: the same order as the colours above and as the closed and open sprite
    // lists in BuildChestPanel. One chest index serves them all, so a new kind has to be added in
    // each.
    const std::array<const char*, 3> names = {"Chest_Free", "Chest_Rare", "Chest_Epic"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        eng::GameObject* model = eng::GameObject::Create(names[i], root->transform());
        auto* body = model->AddComponent<eng::MeshRenderer>();
        body->SetShape(eng::MeshRenderer::Shape::Box);
        body->SetSize({2.0f, 1.2f, 1.4f});
        body->SetColor(colours[i]);
        eng::GameObject* lid = eng::GameObject::Create("Lid", model->transform());
        // The body ends at 0.6 and the lid is 0.4 high, so a centre at 0.8 rests it on top.
        lid->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
        auto* top = lid->AddComponent<eng::MeshRenderer>();
        top->SetShape(eng::MeshRenderer::Shape::Box);
        top->SetSize({2.1f, 0.4f, 1.5f});
        top->SetColor(eng::Color(0.95f, 0.8f, 0.3f, 1.0f));
        model->AddComponent<eng::Animator>()->SetController(ChestAnimations());
        // The models stand on the same spot, so they start hidden to be shown one at a time.
        model->SetActive(false);
        stage->chestItems.push_back(model);
    }
    return stage;
}

// Builds the screen under the canvas. The root stays active while its two parts, the main view and
// the preview, start hidden and are switched on their own.
ChestPanel* BuildChestPanel(eng::GameObject* canvas) {
    eng::GameObject* root = eng::ui::CreateObject("ChestPanel", canvas->transform());
    eng::ui::Stretch(Rect(root));
    auto* panel = root->AddComponent<ChestPanel>();

    eng::GameObject* ui = eng::ui::CreateObject("PanelUI", root->transform());
    eng::ui::Stretch(Rect(ui));
    Picture(ui, "Img_Mask", eng::Color(0.05f, 0.06f, 0.12f, 0.97f));
    panel->panelUI = ui;

    // First, so that every other button lies above it: a tap anywhere else is "next".
    eng::GameObject* next = eng::ui::CreateObject("BtnNext", ui->transform());
    eng::ui::Stretch(Rect(next));
    // A button needs a graphic to receive taps. This one is fully transparent, so it catches them
    // across the screen without being seen.
    eng::Image* catcher = next->AddComponent<eng::Image>();
    catcher->SetColor(eng::Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto* nextButton = next->AddComponent<eng::Button>();
    nextButton->SetTargetGraphic(catcher);
    panel->openChestBtn = nextButton;

    eng::GameObject* chest = Box("Chest", ui->transform(), {0.0f, -330.0f}, {240.0f, 200.0f});
    panel->chestUI = chest->transform();
    eng::Image* closed =
        Picture(Box("Icon", chest->transform(), {}, {240.0f, 192.0f}), "Img_ChestFree_Close");
    closed->SetType(eng::Image::Type::Sliced);
    panel->chestIcon = closed;
    eng::GameObject* badge = Box("Badge", chest->transform(), {110.0f, 90.0f}, {72.0f, 72.0f});
    Picture(badge, "Img_CountBadge");
    panel->itemCountText = Label("Count", badge->transform(), {}, {72.0f, 72.0f}, "0", 40);
    panel->itemCountText->SetFontStyle(eng::FontStyle::Bold);
    for (const char* sprite : {"Img_ChestFree_Close", "Img_ChestRare_Close", "Img_ChestEpic_Close"})
        panel->chestCloseIconSprites.push_back(GameSprites::Get(sprite));
    for (const char* sprite : {"Img_ChestFree_Open", "Img_ChestRare_Open", "Img_ChestEpic_Open"})
        panel->chestOpenIconSprites.push_back(GameSprites::Get(sprite));

    // The summary: two rows of three.
    const TileSize small{{200.0f, 250.0f}, 20.0f, -72.0f, 104.0f, -112.0f, 52};
    for (int i = 0; i < 6; ++i) {
        // For i = 4 the column is 1 and the row is the lower one, which gives (0, 90) and the name
        // "Summary5".
        const eng::Vector2 at{-230.0f + static_cast<float>(i % 3) * 230.0f, i < 3 ? 400.0f : 90.0f};
        const std::string name = "Summary" + std::to_string(i + 1);
        panel->chestItemShowUIs.push_back(BuildItemTile(name.c_str(), ui->transform(), at, small, true));
    }
    const TileSize large{{320.0f, 420.0f}, 50.0f, -100.0f, 160.0f, -178.0f, 60};
    // Overlaps the area of the summary tiles and is created after them, so it lies on top if both
    // are shown.
    panel->showItem = BuildItemTile("ShowItem", ui->transform(), {0.0f, 180.0f}, large, false);

    panel->btnSkip = ButtonBox("BtnSkip", ui->transform(), {270.0f, 590.0f}, {170.0f, 80.0f},
                               "Img_ButtonBlue", "Skip", 36);
    panel->closeShowBtn = ButtonBox("BtnClose", ui->transform(), {0.0f, -560.0f}, {300.0f, 100.0f},
                                    "Img_ButtonGreen", "Close", 42);

    eng::GameObject* tap = Box("TapFx", ui->transform(), {}, {10.0f, 10.0f});
    panel->pa = tap->AddComponent<eng::ParticleSystem>();

    // Attached to the root and not to PanelUI, and created after it. So the preview can appear
    // while the main view is hidden, and covers it otherwise.
    BuildPreview(panel, root->transform());
    ui->SetActive(false);
    return panel;
}

}  // namespace scenes
