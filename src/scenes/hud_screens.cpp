/*
 * Builds the resource counters with the star bar, and the pop-ups for rewards, the world map and
 * the settings, as object trees whose widgets are stored in their components' fields. The board
 * comes first: the star bar hangs on the board's parent, and the star reward plane is built only
 * if the board has a bar. The offline, daily, generator, map and settings components sit on an
 * active full-screen layer and hide a child of it, so they go on running while their screen is
 * closed. Later siblings draw over earlier ones, so the order of creation decides what covers
 * what.
 */
#include "scenes/hud_screens.h"

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "scenes/scene_controller.h"
#include "scenes/ui_build.h"
#include "screens/create_diamond_plane.h"
#include "screens/daily_reward.h"
#include "screens/home_panel.h"
#include "screens/icons.h"
#include "screens/offline_plane.h"
#include "screens/settings_ui.h"
#include "screens/star_progress.h"
#include "screens/world_map_panel.h"

namespace scenes {

namespace {

const eng::Color kShade(0.0f, 0.0f, 0.0f, 0.6f);
constexpr float kTopY = 667.0f;
// The right-hand column of buttons, and the New Factory's left-hand one.
constexpr float kColumnX = 280.0f;
// The two rows come to 367 and 277, and buttons 74 high leave 16 between them. Both columns use
// the same rows, with x = 280 on the right and -280 on the left.
constexpr float kRowY1 = kTopY - 300.0f;
constexpr float kRowY2 = kRowY1 - 90.0f;

// A full-screen dark backdrop that takes every touch; with `button` it is one.
eng::GameObject* Backdrop(eng::Transform* parent, bool button) {
    // Has to be added before the window it belongs to, or it would cover the window and take its
    // taps.
    eng::GameObject* back = FullScreen("Back", parent);
    eng::Image* shade = Picture(back, "Img_Mask", kShade);
    shade->SetRaycastTarget(true);
    // The button reacts to taps anywhere on the shade. It gets no listener here; a caller fetches
    // it from the returned object with GetComponent.
    if (button) back->AddComponent<eng::Button>()->SetTargetGraphic(shade);
    return back;
}

eng::GameObject* Window(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* box = Box(name, parent, position, size);
    // A sliced picture keeps its corners unstretched, so one sprite serves windows of different
    // sizes.
    Sliced(box, "Img_PopupBg");
    return box;
}

eng::Button* CloseCross(eng::Transform* parent, eng::Vector2 position) {
    // Comes without a listener: the caller stores the button in a field or binds it.
    return ButtonBox("CloseBtn", parent, position, {76.0f, 76.0f}, "Img_ButtonClose", "X", 38);
}

void Anchor(eng::RectTransform* rect, eng::Vector2 anchor, eng::Vector2 pivot) {
    // Both anchors are the same point, so the rect keeps its own size instead of stretching with
    // the parent. The pivot is the point of the rect that is placed at the anchor, and offsets
    // count from there.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
}

// ---- the star bar's reward plane ----

void BuildStarRewardPlane(eng::GameObject* canvas, StarProgress* bar) {
    eng::GameObject* plane = FullScreen("StarRewardPlane", canvas->transform());
    // The backdrop is a button here, so a tap beside the box can close the plane.
    eng::GameObject* back = Backdrop(plane->transform(), true);
    eng::GameObject* box = Window("Box", plane->transform(), {0.0f, 40.0f}, {580.0f, 600.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 240.0f}, {500.0f, 56.0f}, "Star Rating", 40)));
    Picture(Box("Star", box->transform(), {-60.0f, 165.0f}, {72.0f, 72.0f}), "Img_StarOn");
    bar->RewardStarNumber = Bold(Ink(Label("RewardStarNumber", box->transform(), {30.0f, 165.0f},
                                           {140.0f, 72.0f}, "x0", 48, eng::TextAnchor::MiddleLeft)));
    bar->RewardsText = Ink(Label("RewardsText", box->transform(), {0.0f, 90.0f}, {500.0f, 48.0f}, "", 34));
    // The message lies almost where the reward slots go, at y = 20 against 10, so it starts hidden
    // and is meant to show in their place.
    eng::Text* over = Ink(
        Label("RewardOver", box->transform(), {0.0f, 20.0f}, {500.0f, 96.0f}, "Every star is reached!", 34));
    bar->RewardOver = over->gameObject();
    over->gameObject()->SetActive(false);

    eng::GameObject* slots = Box("RewardParent", box->transform(), {0.0f, 10.0f}, {520.0f, 130.0f});
    // The offset of 1.5 centres a row of four: x = -189, -63, 63 and 189, with 10 between slots
    // 116 wide. Another kMaxSlots would need another offset.
    for (int i = 0; i < StarProgress::kMaxSlots; ++i) {
        const std::string name = "Slot" + std::to_string(i + 1);
        eng::GameObject* slot = Box(name.c_str(), slots->transform(),
                                    {(static_cast<float>(i) - 1.5f) * 126.0f, 0.0f}, {116.0f, 128.0f});
        Sliced(slot, "Img_Row");
        // The slot's list of kinds has TimeMoney at its end, which the daily tiles do not have.
        IconSwitcher(slot,
                     {ResourcesType::Money, ResourcesType::Coin, ResourcesType::Diamond,
                      ResourcesType::Ticket, ResourcesType::FreeChest, ResourcesType::RareChest,
                      ResourcesType::EpicChest, ResourcesType::TimeMoney},
                     {0.0f, 18.0f}, {64.0f, 64.0f});
        Bold(Ink(Label("Number", slot->transform(), {0.0f, -40.0f}, {110.0f, 40.0f}, "0", 30)));
        // Slots start hidden, so a reward with fewer entries than slots need not clear the rest.
        slot->SetActive(false);
    }
    // The bar keeps only the parent, so the slots are reached as its children and their order is
    // the order of the loop.
    bar->RewardParent = slots->transform();

    bar->GetBtn = ButtonBox("GetBtn", box->transform(), {-130.0f, -200.0f}, {220.0f, 90.0f},
                            "Img_ButtonGreen", "Claim", 38);
    bar->DoubleBtn = ButtonBox("DoubleBtn", box->transform(), {130.0f, -200.0f}, {220.0f, 90.0f},
                               "Img_ButtonBlue", "x2 Free", 38);
    // The cross and the backdrop share one list, so the same close action can be put on both.
    bar->CloseBtn = {CloseCross(box->transform(), {255.0f, 265.0f}), back->GetComponent<eng::Button>()};
    bar->RewardPlane = plane;
}

// ---- the offline pop-up ----

OfflinePlane* BuildOfflinePlane(eng::GameObject* canvas) {
    eng::GameObject* layer = FullScreen("OfflinePlane", canvas->transform());
    auto* offline = layer->AddComponent<OfflinePlane>();
    eng::GameObject* root = FullScreen("Root", layer->transform());
    // Not a button: a tap beside the window is swallowed, and the player has to pick one of the
    // buttons.
    Backdrop(root->transform(), false);

    // The window hangs from the top edge; its ribbon slides in with it.
    eng::GameObject* window = Box("BgAll", root->transform(), {}, {640.0f, 520.0f});
    // Anchor and pivot are both at the top centre, so position zero puts the window's top on the
    // screen's top edge, and a larger y moves it up out of view.
    Anchor(Rect(window), {0.5f, 1.0f}, {0.5f, 1.0f});
    Sliced(window, "Img_OfflineWindow");
    // The contents start low on purpose. The window's top is at 260 from its middle and the ribbon
    // covers 96 of it, down to 164; this caption reaches up to 110 + 22 = 132.
    Ink(Label("AwayCaption", window->transform(), {0.0f, 110.0f}, {560.0f, 44.0f}, "You were away for", 30));
    offline->OfflineTime =
        Bold(Ink(Label("OfflineTime", window->transform(), {0.0f, 60.0f}, {560.0f, 60.0f}, "00:00:00", 48)));
    Picture(Box("MoneyIcon", window->transform(), {-150.0f, -30.0f}, {72.0f, 72.0f}), "Icon_Money");
    offline->MoneyText = Bold(Ink(Label("MoneyText", window->transform(), {40.0f, -30.0f}, {340.0f, 80.0f},
                                        "+0", 60, eng::TextAnchor::MiddleLeft)));
    Ink(Label("CapCaption", window->transform(), {-110.0f, -130.0f}, {300.0f, 44.0f}, "Earnings kept up to",
              26, eng::TextAnchor::MiddleRight));
    offline->LimitedHours = Bold(Ink(Label("LimitedHours", window->transform(), {160.0f, -130.0f},
                                           {200.0f, 44.0f}, "2.00 Hours", 28, eng::TextAnchor::MiddleLeft)));
    offline->BgAll = Rect(window);

    // Added after the window with the same anchor and pivot, so it covers the window's top edge
    // and can move along with it.
    eng::GameObject* ribbon = Box("Bg2", root->transform(), {}, {560.0f, 96.0f});
    Anchor(Rect(ribbon), {0.5f, 1.0f}, {0.5f, 1.0f});
    Sliced(ribbon, "Img_PopupHeader");
    Bold(Label("Title", ribbon->transform(), {0.0f, 8.0f}, {540.0f, 56.0f}, "Offline Earnings", 40));
    Label("Window_3", ribbon->transform(), {0.0f, -30.0f}, {540.0f, 30.0f}, "New Factory", 24);
    // On the ribbon, which covers the window's top edge.
    offline->CloseBtn2 = CloseCross(ribbon->transform(), {245.0f, 0.0f});
    // The component gets the rects of the window, the ribbon and the bottom strip, and not their
    // game objects, since it is their positions that change.
    offline->Bg2 = Rect(ribbon);

    // The choices along the bottom edge.
    eng::GameObject* under = Box("BgUnder", root->transform(), {}, {750.0f, 330.0f});
    // The mirror image of the window: with the anchor and the pivot at the bottom centre, position
    // zero rests the strip on the bottom edge.
    Anchor(Rect(under), {0.5f, 0.0f}, {0.5f, 0.0f});
    Sliced(under, "Img_PopupHeader");
    eng::Button* twice =
        ButtonBox("AdsBtn", under->transform(), {-180.0f, 200.0f}, {300.0f, 100.0f}, "Img_ButtonBlue", "", 0);
    // The free and the watch caption lie on the same spot of the button. The free one shows at
    // first, and switching means hiding one and showing the other.
    Bold(Label("Free", twice->transform(), {}, {300.0f, 100.0f}, "x2 Free", 40));
    Bold(Label("Ad", twice->transform(), {}, {300.0f, 100.0f}, "x2 Watch", 40))
        ->gameObject()
        ->SetActive(false);
    offline->AdsBtn = twice;
    eng::Button* triple = ButtonBox("TripleBtn", under->transform(), {180.0f, 200.0f}, {300.0f, 100.0f},
                                    "Img_ButtonGreen", "", 0);
    Bold(Label("Label", triple->transform(), {-60.0f, 0.0f}, {140.0f, 100.0f}, "x3", 40));
    Picture(Box("Diamond", triple->transform(), {30.0f, 0.0f}, {44.0f, 44.0f}), "Icon_Diamond");
    // Only the number is kept in a field, so the price can change while the x3 and the diamond
    // beside it stay as they are.
    offline->TripleNeed = Bold(Label("TripleNeed", triple->transform(), {90.0f, 0.0f}, {80.0f, 100.0f}, "30",
                                     36, eng::TextAnchor::MiddleLeft));
    offline->TripleBtn = triple;
    offline->CloseBtn1 = ButtonBox("CloseBtn1", under->transform(), {0.0f, 70.0f}, {300.0f, 90.0f},
                                   "Img_ButtonWait", "Collect", 36);
    offline->BgUnder = Rect(under);
    // Only the root is hidden. The layer with the component stays active and can open the root
    // when there is something to show.
    root->SetActive(false);
    return offline;
}

// ---- the daily reward ----

DailyReward* BuildDailyReward(eng::GameObject* canvas) {
    constexpr int kTiles = 7;
    eng::GameObject* layer = FullScreen("DailyReward", canvas->transform());
    auto* daily = layer->AddComponent<DailyReward>();
    eng::GameObject* root = FullScreen("Root", layer->transform());
    eng::GameObject* back = Backdrop(root->transform(), true);
    eng::GameObject* box = Window("Box", root->transform(), {0.0f, 20.0f}, {690.0f, 820.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 350.0f}, {600.0f, 60.0f}, "Daily Reward", 44)));
    Ink(Label("Caption", box->transform(), {0.0f, 295.0f}, {600.0f, 40.0f}, "Come back every day for more!",
              28));
    // Fetched once and shared by the seven tiles.
    const eng::Sprite* ready = GameSprites::Get("Img_DailyTileReady");
    for (int i = 0; i < kTiles; ++i) {
        // Four tiles in the first row, three in the second, each row centred by half its width.
        // Tile index 0 gets (0 - 1.5) x 158 = -237 at y = 135; tile index 4 gets (0 - 1) x 158 =
        // -158 at y = 135 - 215 = -80.
        const int row = i < 4 ? 0 : 1;
        const int inRow = row == 0 ? 4 : 3;
        const int column = row == 0 ? i : i - 4;
        const eng::Vector2 at{
            (static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) / 2.0f) * 158.0f,
            135.0f - static_cast<float>(row) * 215.0f};
        const std::string name = "Tile" + std::to_string(i + 1);
        eng::GameObject* tile = Box(name.c_str(), box->transform(), at, {146.0f, 196.0f});
        auto* item = tile->AddComponent<DailyRewardItem>();
        // The sprite is the only field filled here. The tile's children are not stored, so the
        // item has to find them itself: keep the names Day1, Icon and GetMask and their order in
        // step with DailyRewardItem.
        item->rewardsprite = ready;
        eng::GameObject* day = Box("Day1", tile->transform(), {}, {146.0f, 196.0f});
        eng::GameObject* bg = Box("Bg", day->transform(), {}, {146.0f, 196.0f});
        Sliced(bg, "Img_DailyTile");
        Bold(Ink(Label("DayText", day->transform(), {0.0f, 72.0f}, {140.0f, 40.0f}, "Day 1", 28)));
        Bold(Ink(Label("Number", day->transform(), {0.0f, -70.0f}, {140.0f, 40.0f}, "", 30)));
        eng::GameObject* icon = Box("Icon", tile->transform(), {0.0f, 0.0f}, {80.0f, 80.0f});
        IconSwitcher(
            icon,
            {ResourcesType::Money, ResourcesType::Coin, ResourcesType::Diamond, ResourcesType::Ticket,
             ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest},
            {}, {76.0f, 76.0f});
        // The last child of the tile, so it dims the day, the number and the icon together.
        eng::GameObject* mask = Box("GetMask", tile->transform(), {}, {146.0f, 196.0f});
        Picture(mask, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.45f));
        Picture(Box("Check", mask->transform(), {0.0f, 0.0f}, {70.0f, 70.0f}), "Img_Collected");
        Bold(Label("Text", mask->transform(), {0.0f, 0.0f}, {70.0f, 70.0f}, "OK", 28));
        // Hidden until the day counts as collected, so a fresh tile shows its reward undimmed.
        mask->SetActive(false);
    }
    daily->NormalBtn = ButtonBox("NormalBtn", box->transform(), {-150.0f, -330.0f}, {260.0f, 96.0f},
                                 "Img_ButtonGreen", "Collect", 38);
    daily->DoubleBtn = ButtonBox("DoubleBtn", box->transform(), {150.0f, -330.0f}, {260.0f, 96.0f},
                                 "Img_ButtonBlue", "x2 Free", 38);
    daily->CloseBtn1 = CloseCross(box->transform(), {300.0f, 365.0f});
    // The cross and the backdrop go into two separate fields here, not into a list as on the star
    // reward plane.
    daily->CloseBtn2 = back->GetComponent<eng::Button>();
    root->SetActive(false);
    return daily;
}

// ---- the diamond generator's pop-up ----

CreateDiamondPlane* BuildCreateDiamondPlane(eng::GameObject* canvas) {
    eng::GameObject* layer = FullScreen("CreateDiamondPlane", canvas->transform());
    auto* generator = layer->AddComponent<CreateDiamondPlane>();
    eng::GameObject* plane = FullScreen("Plane", layer->transform());
    // A plain backdrop, so the plane closes through the two buttons in the list below and not by a
    // tap beside the box.
    Backdrop(plane->transform(), false);
    eng::GameObject* box = Window("Box", plane->transform(), {0.0f, 0.0f}, {580.0f, 520.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 200.0f}, {520.0f, 56.0f}, "Diamond Generator", 40)));
    generator->GetText = Ink(Label("GetText", box->transform(), {0.0f, 110.0f}, {520.0f, 90.0f}, "", 30));
    Picture(Box("Diamond", box->transform(), {-70.0f, -10.0f}, {96.0f, 96.0f}), "Icon_Diamond");
    generator->NumberText = Bold(Ink(Label("NumberText", box->transform(), {60.0f, -10.0f}, {160.0f, 96.0f},
                                           "0", 60, eng::TextAnchor::MiddleLeft)));
    // The # marks the place of the diamond count and the $ that of the hours, so a reworded or
    // translated text has to keep both.
    generator->GetStr = "Your generator made # diamonds in $ hours!";
    // The cross goes into the same list as Collect and has no close field of its own.
    generator->GetButtons = {ButtonBox("GetBtn", box->transform(), {0.0f, -170.0f}, {280.0f, 96.0f},
                                       "Img_ButtonGreen", "Collect", 40),
                             CloseCross(box->transform(), {250.0f, 220.0f})};
    generator->Plane = plane;
    plane->SetActive(false);
    return generator;
}

// ---- the world map ----

const char* kWorldCardName = "WorldCard";

// One world's card: its picture, name and description, the star need, the lock, the star row, the
// current-world mark and the select button.
eng::GameObject* BuildWorldCard(eng::Transform* parent) {
    // Used both for the first card in the list and for the template, so a change here shows in
    // every world's card.
    eng::GameObject* card = Box(kWorldCardName, parent, {}, {640.0f, 300.0f});
    Sliced(card, "Img_WorldCard");
    auto* item = card->AddComponent<WorldSelecteItem>();
    eng::GameObject* picture = Box("Icon", card->transform(), {-190.0f, 20.0f}, {220.0f, 165.0f});
    item->icon = Picture(picture, "world_1");
    item->icon->SetType(eng::Image::Type::Sliced);
    item->nameText = Bold(Ink(Label("Name", card->transform(), {110.0f, 100.0f}, {380.0f, 50.0f}, "", 36,
                                    eng::TextAnchor::MiddleLeft)));
    item->descText = Ink(Label("Desc", card->transform(), {110.0f, 30.0f}, {380.0f, 80.0f}, "", 24,
                               eng::TextAnchor::UpperLeft));
    eng::GameObject* need = Box("Need", card->transform(), {-190.0f, -100.0f}, {220.0f, 44.0f});
    Picture(Box("Star", need->transform(), {-40.0f, 0.0f}, {36.0f, 36.0f}), "Img_StarOn");
    item->unlockText = Bold(Ink(Label("UnlockText", need->transform(), {30.0f, 0.0f}, {100.0f, 44.0f}, "0",
                                      30, eng::TextAnchor::MiddleLeft)));

    eng::GameObject* stars = Box("StarObjs", card->transform(), {40.0f, -50.0f}, {220.0f, 44.0f});
    // The lit stars get a row of their own, so they can be counted and switched as the row's
    // children without touching the unlit ones.
    eng::GameObject* row = Box("ShowStar", stars->transform(), {}, {220.0f, 44.0f});
    // Each lit star is placed at the same x as its unlit one and hides it when shown. The offset
    // of 2 centres five stars, from -84 to 84 in steps of 42; another kStarsPerWorld would need
    // another offset.
    for (int i = 0; i < WorldMapPanel::kStarsPerWorld; ++i) {
        Picture(
            Box("Off", stars->transform(), {(static_cast<float>(i) - 2.0f) * 42.0f, 0.0f}, {36.0f, 36.0f}),
            "Img_StarOff");
        Picture(Box("Star", row->transform(), {(static_cast<float>(i) - 2.0f) * 42.0f, 0.0f}, {36.0f, 36.0f}),
                "Img_StarOn");
    }
    // The row of lit stars draws over the unlit ones.
    row->transform()->SetAsLastSibling();
    item->showStar = row->transform();
    item->starObjs = stars;

    // The mark and the Go button below have the same position, so a card should show one or the
    // other: the mark on the current world, the button on a world to travel to.
    eng::GameObject* here = Box("HereTip", card->transform(), {230.0f, -100.0f}, {170.0f, 56.0f});
    Sliced(here, "Img_ButtonWait");
    Bold(Label("Text", here->transform(), {}, {170.0f, 56.0f}, "You are here", 24));
    item->hereTip = here;
    item->selecteBtn = ButtonBox("SelecteBtn", card->transform(), {230.0f, -100.0f}, {170.0f, 70.0f},
                                 "Img_ButtonGreen", "Go", 34);

    // The lock lies over the star row, so a card is meant to show either the lock or the stars. It
    // starts hidden, as for an open world.
    eng::GameObject* lock = Box("LockObj", card->transform(), {110.0f, -60.0f}, {380.0f, 70.0f});
    Picture(Box("Lock", lock->transform(), {-150.0f, 0.0f}, {56.0f, 56.0f}), "Img_Lock");
    Bold(Ink(Label("Text", lock->transform(), {30.0f, 0.0f}, {300.0f, 60.0f}, "Locked", 32,
                   eng::TextAnchor::MiddleLeft)));
    lock->SetActive(false);
    item->lockObj = lock;
    return card;
}

eng::GameObject* BuildTip(eng::Transform* parent, const char* name, const char* text,
                          eng::Ref<eng::Transform>& frame, eng::Ref<eng::Button>& go,
                          eng::Ref<eng::Button>& close) {
    // The panel is returned, and the frame and the two buttons go out through the references, so
    // one function can fill two different sets of fields on the map.
    eng::GameObject* panel = FullScreen(name, parent);
    Backdrop(panel->transform(), false);
    eng::GameObject* box = Window("TipObj", panel->transform(), {0.0f, 40.0f}, {560.0f, 420.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 140.0f}, {500.0f, 56.0f}, "A new world!", 40)));
    Ink(Label("Text", box->transform(), {0.0f, 30.0f}, {500.0f, 120.0f}, text, 30));
    go = ButtonBox("GoBtn", box->transform(), {0.0f, -130.0f}, {240.0f, 90.0f}, "Img_ButtonGreen", "Go", 40);
    close = CloseCross(box->transform(), {245.0f, 175.0f});
    frame = box->transform();
    panel->SetActive(false);
    return panel;
}

WorldMapPanel* BuildWorldMap(eng::GameObject* canvas) {
    // Registered before the Find further down, which needs the entry to exist. The function builds
    // a card without a parent, so whoever makes one from the template has to place it under the
    // content.
    eng::Templates::Register(kWorldCardTemplate, [] { return BuildWorldCard(nullptr); });

    eng::GameObject* layer = FullScreen("WorldMapPanel", canvas->transform());
    auto* map = layer->AddComponent<WorldMapPanel>();
    eng::GameObject* root = FullScreen("PanelRoot", layer->transform());
    // Does not close the map on a tap; the cross is the way out.
    Backdrop(root->transform(), false);
    eng::GameObject* box = Window("Box", root->transform(), {0.0f, -20.0f}, {700.0f, 1040.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 470.0f}, {500.0f, 60.0f}, "World Map", 44)));
    Picture(Box("Star", box->transform(), {-50.0f, 405.0f}, {48.0f, 48.0f}), "Img_StarOn");
    map->allStarText = Bold(Ink(Label("AllStarText", box->transform(), {40.0f, 405.0f}, {160.0f, 56.0f},
                                      "0/0", 38, eng::TextAnchor::MiddleLeft)));
    map->closeBtn = CloseCross(box->transform(), {300.0f, 480.0f});

    eng::GameObject* list = Box("SelecteItems", box->transform(), {0.0f, -70.0f}, {660.0f, 840.0f});
    eng::GameObject* viewport = FullScreen("Viewport", list->transform());
    // Cuts off the cards where they reach past the viewport, since the content can grow taller
    // than it.
    viewport->AddComponent<eng::RectMask2D>();
    eng::GameObject* content = Box("Content", viewport->transform(), {}, {660.0f, 840.0f});
    // Hung from the top centre, so the content grows downwards as cards are added and the first
    // card stays at the top.
    Anchor(Rect(content), {0.5f, 1.0f}, {0.5f, 1.0f});
    // The layout only places the cards and leaves their sizes alone, as child control and
    // expansion are switched off below. A card 640 wide and 10 of padding on both sides make up
    // exactly the content's 660.
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(20.0f);
    column->SetPadding({10, 10, 10, 10});
    column->SetChildAlignment(eng::TextAnchor::UpperCenter);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    auto* fit = content->AddComponent<eng::ContentSizeFitter>();
    // The height follows the cards: one world card and the last notice give 10 + 300 + 20 + 160 +
    // 10 = 500. Another world adds 320, which makes 820 and still fits the 840 of the viewport; a
    // third world does not.
    fit->SetVerticalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = list->AddComponent<eng::ScrollRect>();
    scroll->SetViewport(Rect(viewport));
    scroll->SetContent(Rect(content));
    // Both directions start off, so a drag does not move the list until the vertical one is turned
    // on through selecteItems.
    scroll->SetHorizontal(false);
    scroll->SetVertical(false);
    map->selecteItems = scroll;

    // The first card is a real one, already in the list, and not made from the template.
    eng::GameObject* first = BuildWorldCard(content->transform());
    map->worldCard = first->GetComponent<WorldSelecteItem>();
    map->worldCardTemplate = eng::Templates::Find(kWorldCardTemplate);
    eng::GameObject* soon = Box("ComingSoon", content->transform(), {}, {640.0f, 160.0f});
    Sliced(soon, "Img_WorldCard", eng::Color(0.8f, 0.8f, 0.8f, 1.0f));
    Bold(Ink(Label("Text", soon->transform(), {}, {600.0f, 80.0f}, "More worlds coming soon", 34)));
    // Kept in a field because a card added later lands below the notice, which then has to be
    // moved to the end again.
    map->comingSoonCard = soon->transform();
    root->SetActive(false);
    map->panelRoot = root;

    // The tips hang on the layer and not on the root, so they can show while the map itself is
    // closed.
    map->tipPanel =
        BuildTip(layer->transform(), "TipPanel", "The New Factory is open: travel there to earn more!",
                 map->tipObj, map->tipGoBtn, map->tipClose);
    map->tipPanel3 = BuildTip(layer->transform(), "TipPanel3", "Another world is open!", map->tip3Obj,
                              map->tip3GoBtn, map->tip3Close);
    // Added after both tips, so the hand can point at something on them without being covered.
    eng::GameObject* hand = Box("HandAni", layer->transform(), {90.0f, -150.0f}, {80.0f, 80.0f});
    Picture(hand, "Img_Hand");
    hand->SetActive(false);
    map->HandAni = hand;

    // The last child of the layer, so it covers the map, the tips and the hand. Its component sits
    // on the very object that is hidden, so this object has to be activated before the component
    // can run.
    eng::GameObject* loading = FullScreen("LoadWorldTip", layer->transform());
    auto* tip = loading->AddComponent<LoadWorldTip>();
    tip->bgImage = Picture(loading, "Img_LoadWorld1");
    tip->loadText =
        Bold(Label("LoadText", loading->transform(), {0.0f, -400.0f}, {600.0f, 70.0f}, "Loading", 44));
    tip->worldIcons = {GameSprites::Get("Img_LoadWorld1"), GameSprites::Get("Img_LoadWorld2")};
    loading->SetActive(false);
    map->loadTip = tip;

    // Sits on the canvas, outside the layer, in the row under the settings button.
    map->showBtn = ButtonBox("BtnWorldMap", canvas->transform(), {kColumnX, kRowY2}, {170.0f, 74.0f},
                             "Img_ButtonBlue", "Map", 34);
    return map;
}

// ---- the settings ----

eng::GameObject* BuildSwitch(eng::Transform* box, const char* name, const char* caption, float y,
                             eng::Ref<eng::Button>& knob) {
    Bold(Ink(Label((std::string(name) + "Caption").c_str(), box, {-110.0f, y}, {300.0f, 60.0f}, caption, 36,
                   eng::TextAnchor::MiddleLeft)));
    // The track is returned and the knob goes out through the reference, because the settings keep
    // the two apart: AudioSwith is a track, audioSwitch its knob.
    eng::GameObject* track = Box(name, box, {150.0f, y}, {94.0f, 48.0f});
    Picture(track, "Img_SwitchOn")->SetRaycastTarget(true);
    // Receives the drags on the track; what they do is set up by the settings component.
    track->AddComponent<eng::EventTrigger>();
    eng::GameObject* handle = Box("Knob", track->transform(), {SettingsUI::kKnobOn, 0.0f}, {40.0f, 40.0f});
    Anchor(Rect(handle), {0.0f, 0.5f}, {0.0f, 0.5f});
    // Set again once the anchor is at the left edge, so kKnobOn counts from there. The position
    // given to Box above was meant from the middle.
    Rect(handle)->SetAnchoredPosition({SettingsUI::kKnobOn, 0.0f});
    auto* button = handle->AddComponent<eng::Button>();
    eng::Image* face = Picture(handle, "Img_Knob");
    // The knob takes its own taps (the sound knob toggles on them); drags go on to the track.
    face->SetRaycastTarget(true);
    button->SetTargetGraphic(face);
    knob = button;
    return track;
}

SettingsUI* BuildSettings(eng::GameObject* canvas) {
    eng::GameObject* layer = FullScreen("SettingsUI", canvas->transform());
    auto* settings = layer->AddComponent<SettingsUI>();
    eng::GameObject* panel = FullScreen("Panel", layer->transform());
    eng::GameObject* back = Backdrop(panel->transform(), true);
    eng::GameObject* box = Window("Box", panel->transform(), {0.0f, 0.0f}, {600.0f, 700.0f});
    Bold(Ink(Label("Title", box->transform(), {0.0f, 295.0f}, {500.0f, 60.0f}, "Settings", 44)));
    settings->AudioSwith =
        BuildSwitch(box->transform(), "AudioSwith", "Sound", 190.0f, settings->audioSwitch);
    settings->HapticSwitch =
        BuildSwitch(box->transform(), "HapticSwitch", "Vibration", 90.0f, settings->hapticsSwitch);
    settings->BgmSwitch = BuildSwitch(box->transform(), "BgmSwitch", "Music", -10.0f, settings->bgmSwitch);
    // Both track pictures are loaded up front, so a switch changes state by swapping the sprite.
    // The tracks are built with the one for on.
    settings->siwtchON = GameSprites::Get("Img_SwitchOn");
    settings->siwtchOFF = GameSprites::Get("Img_SwitchOff");
    eng::Button* privacy = ButtonBox("PrivacyPolicy", box->transform(), {0.0f, -150.0f}, {400.0f, 80.0f},
                                     "Img_ButtonBlue", "Privacy Policy", 32);
    eng::Button* terms = ButtonBox("UserTerms", box->transform(), {0.0f, -250.0f}, {400.0f, 80.0f},
                                   "Img_ButtonBlue", "Terms of Use", 32);
    // The listeners hold a plain pointer to the component. This is fine for buttons under its own
    // layer, which are destroyed together with it.
    privacy->onClick.AddListener([settings] { settings->PrivacyPolicyClick(); });
    terms->onClick.AddListener([settings] { settings->UserTermsClick(); });
    settings->privacyPolicy = privacy;
    settings->userTerms = terms;
    eng::Button* close = CloseCross(box->transform(), {265.0f, 315.0f});
    close->onClick.AddListener([settings] { settings->Hide(); });
    // A tap beside the box does the same as the cross.
    back->GetComponent<eng::Button>()->onClick.AddListener([settings] { settings->Hide(); });
    settings->panel = panel;
    panel->SetActive(false);

    eng::Button* open = ButtonBox("BtnSettings", canvas->transform(), {kColumnX, kRowY1}, {170.0f, 74.0f},
                                  "Img_ButtonBlue", "Settings", 30);
    // This button belongs to the canvas and not to the layer, so the settings component has to
    // live as long as the button does.
    open->onClick.AddListener([settings] { settings->Show(); });
    return settings;
}

}  // namespace

// ---- the display ----

HomePanel* BuildResourceBoard(eng::GameObject* canvas) {
    eng::GameObject* board = eng::ui::CreateObject("ResourceBoard", canvas->transform());
    eng::RectTransform* rect = Rect(board);
    // The anchors span the whole top edge, so the width in the size delta is an addition to the
    // parent's: 0 means full width at any screen size, with a fixed height of 110.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 110.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    board->AddComponent<eng::Image>()->SetColor(eng::Color(0.1f, 0.12f, 0.18f, 0.85f));
    // One alpha on the group fades the board together with its cells.
    board->AddComponent<eng::CanvasGroup>();

    struct Counter {
        const char* name;
        const char* caption;
        eng::Color color;
    };
    // The order counts: the values and cells are assigned to the panel's fields by index below, so
    // moving an entry here means moving it there too.
    const std::array<Counter, 5> counters = {{
        {"Money", "Money", eng::Color(0.3f, 0.8f, 0.3f, 1.0f)},
        {"Coin", "Coins", eng::Color(0.95f, 0.75f, 0.2f, 1.0f)},
        {"Diamond", "Diamonds", eng::Color(0.3f, 0.85f, 1.0f, 1.0f)},
        {"Ticket", "Tickets", eng::Color(0.75f, 0.4f, 0.95f, 1.0f)},
        {"Electricity", "Power", eng::Color(1.0f, 0.95f, 0.3f, 1.0f)},
    }};
    auto* panel = board->AddComponent<HomePanel>();
    std::array<eng::Text*, 5> values{};
    std::array<eng::GameObject*, 5> cells{};
    constexpr float kCell = 150.0f;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const Counter& counter = counters[i];
        // Centres five cells at -300, -150, 0, 150 and 300. A cell is 8 narrower than the step,
        // which leaves a thin gap between neighbours.
        const float x = (static_cast<float>(i) - 2.0f) * kCell;
        eng::GameObject* cell = Box(counter.name, board->transform(), {x, 0.0f}, {kCell - 8.0f, 96.0f});
        eng::GameObject* icon = Box("Icon", cell->transform(), {0.0f, 26.0f}, {kCell - 16.0f, 34.0f});
        icon->AddComponent<eng::Image>()->SetColor(counter.color);
        // A child of the coloured bar, so the caption draws on top of it.
        Label("Caption", icon->transform(), {0.0f, 0.0f}, {kCell - 16.0f, 34.0f}, counter.caption, 22)
            ->SetColor(eng::Color(0.1f, 0.1f, 0.1f, 1.0f));
        values[i] = Label("Value", cell->transform(), {0.0f, -22.0f}, {kCell - 8.0f, 44.0f}, "0", 32);
        cells[i] = cell;
    }
    panel->txtMoney = values[0];
    panel->txtCoin = values[1];
    panel->txtDiamond = values[2];
    panel->txtTicket = values[3];
    panel->txtElectricity = values[4];
    // The cells are kept as well as the values, so a single counter can be hidden with its caption
    // or used as a target on screen.
    panel->moneyUI = cells[0];
    panel->cointUI = cells[1];
    panel->diamondUI = cells[2];
    panel->ticketUI = cells[3];
    panel->electricityUI = cells[4];
    // Called once the board hangs on the canvas, since the bar is added to the board's parent.
    panel->starProgress = BuildStarBar(panel);
    panel->lstShowHideUI.push_back({UIHideType::Alpha, board});
    // The bar is not a child of the board, so hiding the board would leave it on screen; it needs
    // an entry of its own.
    if (StarProgress* bar = panel->starProgress.get())
        panel->lstShowHideUI.push_back({UIHideType::Alpha, bar->gameObject()});
    return panel;
}

StarProgress* BuildStarBar(HomePanel* board) {
    // Under the counters, beside them rather than on them: the office panel borrows the counters' board.
    eng::GameObject* bar = Box("StarBar", board->transform()->parent(), {0.0f, -210.0f}, {700.0f, 70.0f});
    // With the anchor at the top edge and the pivot in the middle, the bar covers 175 to 245 below
    // the edge, clear of the board, which ends at 110.
    Anchor(Rect(bar), {0.5f, 1.0f}, {0.5f, 0.5f});
    auto* progress = bar->AddComponent<StarProgress>();
    eng::Image* face = Picture(bar, "Img_SliderBg", eng::Color(0.1f, 0.12f, 0.18f, 0.85f));
    face->SetType(eng::Image::Type::Sliced);
    face->SetRaycastTarget(true);
    // The whole bar is the button that opens the reward plane, so its face has to take taps.
    auto* open = bar->AddComponent<eng::Button>();
    open->SetTargetGraphic(face);
    progress->ShowRewardPlaneBtn = open;

    eng::GameObject* stars = Box("Stars", bar->transform(), {-245.0f, 0.0f}, {200.0f, 44.0f});
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        eng::GameObject* icon = Box(name.c_str(), stars->transform(),
                                    {(static_cast<float>(i) - 2.0f) * 40.0f, 0.0f}, {38.0f, 38.0f});
        Picture(icon, "Img_StarOff");
        // A lit star is a child over the unlit picture, so lighting one means activating the child
        // and the unlit one needs no change.
        eng::GameObject* lit = Box("Lit", icon->transform(), {}, {38.0f, 38.0f});
        Picture(lit, "Img_StarOn");
        lit->SetActive(false);
        icon->AddComponent<eng::ParticleSystem>();
    }
    // Both fields point at the same row: one to reach the stars, one for its place on screen.
    progress->StarParent = stars->transform();
    progress->starPosition = stars->transform();

    eng::GameObject* track = Box("StarSlider", bar->transform(), {95.0f, 0.0f}, {440.0f, 28.0f});
    Sliced(track, "Img_SliderBg");
    eng::GameObject* fill = FullScreen("Fill", track->transform());
    Sliced(fill, "Img_SliderFill");
    eng::GameObject* handle = Box("Handle", track->transform(), {}, {28.0f, 28.0f});
    // Hangs on the handle, so the spark follows the end of the fill without being moved on its
    // own.
    eng::GameObject* spark = Box("PointFx", handle->transform(), {}, {30.0f, 30.0f});
    Picture(spark, "Img_BarSpark");
    spark->SetActive(false);
    auto* slider = track->AddComponent<eng::Slider>();
    // Shows progress only, so the player cannot drag it. Its value can still be set from code.
    slider->SetInteractable(false);
    // The slider stretches the fill and moves the handle by its value, so both have to be direct
    // parts of the track.
    slider->SetFillRect(Rect(fill));
    slider->SetHandleRect(Rect(handle));
    progress->StarSlider = slider;
    progress->pointFx = spark;
    progress->FxLvUp = track->AddComponent<eng::ParticleSystem>();
    return progress;
}

void BuildNewFactoryHud(HomePanel* board, eng::GameObject* canvas) {
    // Without a board there are no fields to store the buttons in, so none are made.
    if (!board) return;
    eng::Transform* top = board->transform();
    // A child of the board under the coin counter at the same x = -150, as the next one is under
    // the diamonds at 0. They lie 117 to 153 below the top edge, between the board and the star
    // bar, and are hidden along with the board.
    board->btnShopCoin =
        ButtonBox("BtnShopCoin", top, {-150.0f, -80.0f}, {120.0f, 36.0f}, "Img_ButtonGreen", "+ Buy", 22);
    board->btnShopDiamond =
        ButtonBox("BtnShopDiamond", top, {0.0f, -80.0f}, {120.0f, 36.0f}, "Img_ButtonGreen", "+ Buy", 22);

    eng::Transform* screen = canvas->transform();
    board->btnGoHome = ButtonBox("BtnGoHome", screen, {-kColumnX, kRowY1}, {190.0f, 74.0f}, "Img_ButtonGreen",
                                 "Head Factory", 26);
    board->btnPowerGuide = ButtonBox("BtnPowerGuide", screen, {-kColumnX, kRowY2}, {190.0f, 74.0f},
                                     "Img_ButtonBlue", "Battery", 30);
    // The holder is what gets hidden, so showing the button means activating its parent.
    eng::GameObject* lazy = Box("MilkTruckLazy", screen, {0.0f, kRowY1}, {220.0f, 74.0f});
    board->btnMilkTruckLaziGuide = ButtonBox("BtnMilkTruckLaziGuide", lazy->transform(), {}, {220.0f, 74.0f},
                                             "Img_ButtonClose", "Wake trucks!", 28);
    lazy->SetActive(false);
    // These two are children of the canvas, so hiding the board does not reach them. They are
    // switched off outright instead of faded. The truck button is left out, because showing it
    // again with the rest would ignore whether it is needed.
    for (eng::Button* piece : {board->btnGoHome.get(), board->btnPowerGuide.get()})
        board->lstShowHideUI.push_back({UIHideType::Active, piece->gameObject()});
}

RewardScreens BuildRewardScreens(eng::GameObject* canvas, HomePanel* board) {
    RewardScreens built;
    // The plane stores its widgets in the bar, so it needs a board whose star bar is already
    // built; otherwise it is skipped and the other screens are made all the same.
    if (StarProgress* bar = board ? board->starProgress.get() : nullptr) BuildStarRewardPlane(canvas, bar);
    built.worldMap = BuildWorldMap(canvas);
    built.settings = BuildSettings(canvas);
    built.diamonds = BuildCreateDiamondPlane(canvas);
    built.daily = BuildDailyReward(canvas);
    // Made last, so the offline pop-up draws over the other reward screens when more than one
    // opens at the start.
    built.offline = BuildOfflinePlane(canvas);
    return built;
}

}  // namespace scenes
