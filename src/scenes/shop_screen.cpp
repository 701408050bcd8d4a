// The shop as both world scenes place it: the open button at the bottom right of the screen, and the
// screen itself over the whole interface with its counters, four sections of tiles in a scrolling body and
// the detail pop-up of the coin and time tiles.

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/ui_services/red_dot.h"
#include "scenes/shop_screens.h"
#include "scenes/ui_build.h"
#include "screens/shop_item.h"
#include "screens/shop_plane.h"

namespace scenes {

namespace {

// Tiles are 230 apart and 210 wide, so 20 units lie between neighbours. A full row of three spans
// 2 * 230 + 210 = 670 and fits the 700 wide anchor that BuildSection makes.
constexpr float kTileWidth = 210.0f;
constexpr float kTileHeight = 270.0f;
constexpr float kTileStep = 230.0f;

// A box hung from the top edge of its parent: `top` is its top edge's offset from there.
eng::GameObject* TopBox(const char* name, eng::Transform* parent, float top, eng::Vector2 size) {
    eng::GameObject* go = Box(name, parent, {0.0f, top}, size);
    eng::RectTransform* rect = Rect(go);
    // The position is set again once the anchors and the pivot have moved to the top edge, so
    // `top` is measured from there. Negative values go down: -20 leaves a gap of 20 under the
    // parent's edge.
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, top});
    return go;
}

// What sets one tile apart from another. `amount` adds the number line and pushes the caption
// lower; `free` swaps the diamond price for the offer labels and the wait text.
struct TileLook {
    const char* picture;
    const char* caption;
    bool amount;
    bool free;
};

// One tile: its picture, the amount (when it has one), a caption and the button with the price or, on the
// free tiles, the offer labels and the remaining wait.
ShopItem* BuildTile(eng::Transform* parent, int slot, const TileLook& look) {
    // Slots count from 0 and names from 1, so slot 0 becomes "Tile1".
    const std::string name = "Tile" + std::to_string(slot + 1);
    eng::GameObject* go = Box(name.c_str(), parent, {}, {kTileWidth, kTileHeight});
    eng::RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    // Slot 1 is the middle of the row: slots 0, 1 and 2 land at x = -230, 0 and 230. The tile
    // hangs from its anchor's top edge, half its own height (135) down.
    rect->SetAnchoredPosition({(static_cast<float>(slot) - 1.0f) * kTileStep, -kTileHeight / 2.0f});
    Picture(go, "Img_ShopTile")->SetType(eng::Image::Type::Sliced);
    auto* tile = go->AddComponent<ShopItem>();
    Picture(Box("Icon", go->transform(), {0.0f, 62.0f}, {110.0f, 96.0f}), look.picture);
    if (look.amount)
        tile->GetText = Ink(Label("Amount", go->transform(), {0.0f, -4.0f}, {200.0f, 44.0f}, "0", 36));
    // Tiles built without an amount leave GetText unset, hence the test.
    if (tile->GetText) tile->GetText->SetFontStyle(eng::FontStyle::Bold);
    // Without an amount line the caption moves up from -42 to -20 to take some of the free room.
    Ink(Label("Caption", go->transform(), {0.0f, look.amount ? -42.0f : -20.0f}, {200.0f, 34.0f},
              look.caption, 24));

    // The button's own caption stays empty because the branches below add their own children to
    // it: stacked labels and a timer, or an icon with a price.
    eng::Button* button =
        ButtonBox("Btn", go->transform(), {0.0f, -98.0f}, {184.0f, 60.0f}, "Img_ButtonGreen", "", 0);
    tile->button = button;
    // The button is already built with the sprite kept as NormalSP, so the tile starts in its
    // normal look.
    tile->NormalSP = GameSprites::Get("Img_ButtonGreen");
    tile->TimeWaitSP = GameSprites::Get("Img_ButtonWait");
    if (look.free) {
        tile->IsTimeBtn = true;
        eng::GameObject* labels = Box("Labels", button->transform(), {}, {184.0f, 60.0f});
        tile->CanTouchTransform = labels->transform();
        // The three labels fill the whole button, one over another, and are built active under one
        // parent, which the tile keeps as CanTouchTransform. The whole group can so be switched
        // without touching the wait text, which is a sibling and starts hidden.
        for (const char* label : {"Free", "Ticket", "Ad"}) {
            eng::Text* text = Label(label, labels->transform(), {}, {184.0f, 60.0f}, label, 32);
            text->SetFontStyle(eng::FontStyle::Bold);
        }
        tile->TimeText = Label("TimeText", button->transform(), {}, {184.0f, 60.0f}, "00:00:00", 30);
        tile->TimeText->gameObject()->SetActive(false);
    } else {
        // Icon and price sit side by side: the icon's right edge is at -50 + 18 = -32 and the
        // left-aligned text begins at 26 - 50 = -24.
        Picture(Box("Diamond", button->transform(), {-50.0f, 0.0f}, {36.0f, 36.0f}), "Icon_Diamond");
        tile->NeedText = Label("Price", button->transform(), {26.0f, 0.0f}, {100.0f, 56.0f}, "0", 32,
                               eng::TextAnchor::MiddleLeft);
        tile->NeedText->SetFontStyle(eng::FontStyle::Bold);
    }
    return tile;
}

// A section: its title and the anchor that holds its tiles.
eng::RectTransform* BuildSection(eng::Transform* content, const char* name, const char* title, float top,
                                 std::initializer_list<TileLook> tiles) {
    // The heading is a child of the content, not of the tile anchor, so the anchor's children are
    // tiles alone and their child index equals their slot.
    eng::Text* heading =
        Label((std::string(name) + "Title").c_str(), content, {}, {680.0f, 56.0f}, title, 36);
    eng::RectTransform* headingRect = heading->rectTransform();
    headingRect->SetAnchorMin({0.5f, 1.0f});
    headingRect->SetAnchorMax({0.5f, 1.0f});
    headingRect->SetPivot({0.5f, 1.0f});
    headingRect->SetAnchoredPosition({0.0f, top});
    heading->SetFontStyle(eng::FontStyle::Bold);
    heading->SetColor(eng::Color(1.0f, 0.85f, 0.35f, 1.0f));
    // The 56 high heading plus a gap of 10 gives the 66. With top = -380 the heading ends at -436,
    // and the tiles run from -446 to -716.
    eng::GameObject* anchor = TopBox(name, content, top - 66.0f, {700.0f, kTileHeight});
    int slot = 0;
    // The order of the list decides both the place from left to right and the tile's number.
    for (const TileLook& look : tiles) BuildTile(anchor->transform(), slot++, look);
    return Rect(anchor);
}

// The detail pop-up of a coin or time tile.
void BuildDetail(ShopPlane* shop, eng::Transform* panel) {
    eng::GameObject* plane = eng::ui::CreateObject("ShowPlane", panel);
    eng::ui::Stretch(Rect(plane));
    // First child: the backdrop, whose button closes the pop-up.
    eng::GameObject* back = eng::ui::CreateObject("Back", plane->transform());
    eng::ui::Stretch(Rect(back));
    eng::Image* shade = Picture(back, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The shade takes the taps itself, so the tiles and the header behind the pop-up can't be
    // pressed while it is up.
    shade->SetRaycastTarget(true);
    // The shop is given no pointer to this button, unlike GetButton and CloseButton below. It must
    // also stay before the box, since later siblings are drawn over earlier ones.
    back->AddComponent<eng::Button>()->SetTargetGraphic(shade);

    eng::GameObject* box = Box("Box", plane->transform(), {0.0f, 0.0f}, {580.0f, 660.0f});
    Picture(box, "Img_PopupBg")->SetType(eng::Image::Type::Sliced);
    shop->ItemName = Ink(Label("ItemName", box->transform(), {0.0f, 270.0f}, {480.0f, 60.0f}, "", 42));
    shop->ItemName->SetFontStyle(eng::FontStyle::Bold);
    eng::GameObject* picture = Box("DesIcon", box->transform(), {0.0f, 140.0f}, {150.0f, 150.0f});
    shop->DesIconImage = Picture(picture, "Img_CoinPack1");
    shop->DesText = Ink(Label("DesText", box->transform(), {0.0f, 20.0f}, {500.0f, 80.0f}, "", 28));

    eng::GameObject* got = Box("Get", box->transform(), {0.0f, -70.0f}, {400.0f, 70.0f});
    shop->GetIconImage =
        Picture(Box("GetIcon", got->transform(), {-110.0f, 0.0f}, {60.0f, 60.0f}), "Icon_Coin");
    shop->GetText = Ink(Label("GetText", got->transform(), {40.0f, 0.0f}, {240.0f, 70.0f}, "", 44,
                              eng::TextAnchor::MiddleLeft));
    shop->GetText->SetFontStyle(eng::FontStyle::Bold);

    // Three forms of the price share this row at the same spot: diamonds, money and free. Just the
    // diamonds form starts active, so whoever shows another form has to hide this one too.
    eng::GameObject* price = Box("Price", box->transform(), {0.0f, -150.0f}, {400.0f, 60.0f});
    eng::GameObject* diamonds = Box("DiamondText", price->transform(), {}, {400.0f, 60.0f});
    Picture(Box("Icon", diamonds->transform(), {-60.0f, 0.0f}, {44.0f, 44.0f}), "Icon_Diamond");
    shop->NeedTextDiamond = Ink(Label("NeedTextDiamond", diamonds->transform(), {20.0f, 0.0f},
                                      {140.0f, 60.0f}, "0", 40, eng::TextAnchor::MiddleLeft));
    eng::GameObject* money = Box("MoneyText", price->transform(), {}, {400.0f, 60.0f});
    Picture(Box("Icon", money->transform(), {-60.0f, 0.0f}, {44.0f, 44.0f}), "Icon_Money");
    // This text goes into no field; the shop gets the MoneyText object that holds it.
    Ink(Label("Text", money->transform(), {20.0f, 0.0f}, {140.0f, 60.0f}, "", 40,
              eng::TextAnchor::MiddleLeft));
    money->SetActive(false);
    eng::GameObject* free = Box("FreeBtn", price->transform(), {}, {400.0f, 60.0f});
    Ink(Label("Text", free->transform(), {}, {400.0f, 60.0f}, "Free", 40));
    free->SetActive(false);
    shop->DiamondTextObject = diamonds;
    shop->MoneyTextObject = money;
    shop->FreeBtnObj = free;

    shop->GetButton = ButtonBox("GetButton", box->transform(), {0.0f, -250.0f}, {280.0f, 96.0f},
                                "Img_ButtonGreen", "Buy", 42);
    shop->CloseButton = ButtonBox("CloseButton", box->transform(), {250.0f, 290.0f}, {80.0f, 80.0f},
                                  "Img_ButtonClose", "X", 40);
    shop->ShowPlaneOject = plane;
    // Hidden last, when its parts are built and handed to the shop.
    plane->SetActive(false);
}

}  // namespace

ShopPlane* BuildShopPlane(eng::GameObject* canvas) {
    // The open button, with the badge of the free tiles.
    eng::Button* open = ButtonBox("BtnShop", canvas->transform(), {290.0f, -590.0f}, {150.0f, 110.0f},
                                  "Img_ButtonGreen", "Shop", 38);
    // The badge is a child of the button and moves with it. Its right edge, 62 + 17 = 79, stands 4
    // units outside the button's half width of 75.
    eng::GameObject* badge = Box("RedDot", open->transform(), {62.0f, 44.0f}, {34.0f, 34.0f});
    Picture(badge, "Img_ButtonClose");
    badge->AddComponent<RedDot>()->redDotTag = RedDotTag::ShopRedDot;

    // The controller sits on a root that stays active; the panel below it is what gets hidden.
    // Being added after the open button, the shop covers that button once it is shown.
    eng::GameObject* root = eng::ui::CreateObject("ShopPlane", canvas->transform());
    eng::ui::Stretch(Rect(root));
    auto* shop = root->AddComponent<ShopPlane>();
    shop->ShowShopPanelBtn = open;

    eng::GameObject* panel = eng::ui::CreateObject("ShopPanel", root->transform());
    eng::ui::Stretch(Rect(panel));
    // The background catches taps over the full screen, so nothing of the interface under the shop
    // reacts while it is open.
    Picture(panel, "Img_ShopBg")->SetRaycastTarget(true);
    shop->ShopPanel = panel;

    // The counters and the close button along the top.
    eng::GameObject* header = TopBox("Header", panel->transform(), -20.0f, {730.0f, 100.0f});
    Picture(header, "Img_PopupHeader")->SetType(eng::Image::Type::Sliced);
    // The order here is tied to the four assignments after the loop: counters[1] is the diamond
    // text because "Icon_Diamond" is second. Change both together.
    const std::array<const char*, 4> icons = {"Icon_Money", "Icon_Diamond", "Icon_Coin", "Icon_Ticket"};
    std::array<eng::Text*, 4> counters{};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The icons stand at x = -290, -140, 10 and 160. Each value's box begins 26 units right of
        // its icon's centre, 4 past the icon's edge.
        const float x = -290.0f + static_cast<float>(i) * 150.0f;
        Picture(Box(icons[i], header->transform(), {x, 0.0f}, {44.0f, 44.0f}), icons[i]);
        counters[i] = Label("Value", header->transform(), {x + 76.0f, 0.0f}, {100.0f, 60.0f}, "0", 32,
                            eng::TextAnchor::MiddleLeft);
    }
    shop->ShopMoneyText = counters[0];
    shop->ShopDiamondText = counters[1];
    shop->ShopCoinText = counters[2];
    shop->ShopTicketText = counters[3];
    shop->CloseBtn = ButtonBox("CloseBtn", header->transform(), {315.0f, 0.0f}, {80.0f, 80.0f},
                               "Img_ButtonClose", "X", 40);

    // The scrolling body with the four sections.
    eng::GameObject* product = Box("ProductPanel", panel->transform(), {0.0f, -70.0f}, {720.0f, 1140.0f});
    eng::GameObject* viewport = eng::ui::CreateObject("Viewport", product->transform());
    eng::ui::Stretch(Rect(viewport));
    // The mask cuts off the tiles that are scrolled out of the viewport, which would otherwise be
    // drawn over the header.
    viewport->AddComponent<eng::RectMask2D>();
    // The height is fixed, not fitted. Sections start 370 apart; the last one, at -1120, ends at
    // -1120 - 66 - 270 = -1456, inside the 1500. Another section needs a taller content. With a
    // viewport of 1140 the body can scroll by 360.
    eng::GameObject* content = TopBox("Content", viewport->transform(), 0.0f, {720.0f, 1500.0f});
    auto* scroll = product->AddComponent<eng::ScrollRect>();
    scroll->SetViewport(Rect(viewport));
    scroll->SetContent(Rect(content));
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    DesktopScrolling(scroll);
    shop->ProductPanel = Rect(product);
    shop->Content = Rect(content);

    eng::Transform* body = content->transform();
    shop->ChestParent = BuildSection(body, "ChestParent", "Chests", -10.0f,
                                     {{"Img_ChestFree_Close", "Free Chest", false, true},
                                      {"Img_ChestRare_Close", "Rare Chest", false, false},
                                      {"Img_ChestEpic_Close", "Epic Chest", false, false}});
    // An empty object of 10 by 10 without picture or button, hidden at once, so that
    // chest_TicketBtn refers to a real object.
    eng::GameObject* ticket = Box("TicketBtn", body, {0.0f, 0.0f}, {10.0f, 10.0f});
    ticket->SetActive(false);
    shop->chest_TicketBtn = ticket;
    shop->DiamonaParent = BuildSection(body, "DiamonaParent", "Free Diamonds", -380.0f,
                                       {{"Icon_Diamond", "Diamonds", true, true}});
    shop->CoinParent = BuildSection(body, "CoinParent", "Cheese Coins", -750.0f,
                                    {{"Img_CoinPack1", "Coins", true, false},
                                     {"Img_CoinPack2", "Coins", true, false},
                                     {"Img_CoinPack3", "Coins", true, false}});
    shop->TimeParent = BuildSection(body, "TimeParent", "Time Machine", -1120.0f,
                                    {{"Img_TimeMachine1", "Minutes", true, false},
                                     {"Img_TimeMachine2", "Minutes", true, false},
                                     {"Img_TimeMachine3", "Minutes", true, false}});
    // The free diamonds sit in the middle of their row.
    if (eng::RectTransform* diamonds = shop->DiamonaParent.get())
        eng::AsRect(diamonds->GetChild(0))->SetAnchoredPosition({0.0f, -kTileHeight / 2.0f});

    // These lists are filled in the same order as the pictures of the coin and time tiles above,
    // so index 0 is the first tile's picture.
    for (const char* sprite : {"Img_CoinPack1", "Img_CoinPack2", "Img_CoinPack3"})
        shop->CoinSprites.push_back(GameSprites::Get(sprite));
    for (const char* sprite : {"Img_TimeMachine1", "Img_TimeMachine2", "Img_TimeMachine3"})
        shop->TimeSprites.push_back(GameSprites::Get(sprite));
    // Another order than the header's icons: here the coin comes before the diamond, and
    // electricity is added at the end. An index into one list doesn't fit the other.
    for (const char* sprite : {"Icon_Money", "Icon_Coin", "Icon_Diamond", "Icon_Ticket", "Icon_Electricity"})
        shop->RescoureSprites.push_back(GameSprites::Get(sprite));

    // Built after the header and the body so that it is drawn over both; as a child of the panel
    // it disappears with it.
    BuildDetail(shop, panel->transform());
    panel->SetActive(false);
    return shop;
}

}  // namespace scenes
