/*
 * Puts the side screens together as object trees and hands their widgets to the components that
 * run them. A screen is a hidden root with a card, while its logic sits elsewhere: the offline,
 * login and chest components get host objects of their own on the canvas, and the double-income
 * offer already exists and is only filled in. The hub, its router and the camera gate on the rig
 * have to be there beforehand. The chest and login screens are made before they are linked into
 * the offline one.
 */
#include "scenes/head_factory_side_screens.h"

#include <string>

#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "head_factory_screens/baoxiang.h"
#include "head_factory_screens/denglu7.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/lixian.h"
#include "head_factory_screens/offline_mgr.h"
#include "head_factory_screens/shuangbei.h"
#include "scenes/head_factory_scene.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

const eng::Color kTile(0.93f, 0.86f, 0.62f, 1.0f);
// Partly transparent, so the tile under a cover still shows through.
const eng::Color kCover(0.35f, 0.37f, 0.42f, 0.85f);
const eng::Color kDone(0.32f, 0.78f, 0.3f, 0.9f);
const eng::Color kInk(0.27f, 0.2f, 0.13f, 1.0f);

// Dark text for the light cards.
eng::Text* Ink(eng::Text* text) {
    // Hands back the text it was given, as Bold does, so both can wrap a Label call whose result
    // goes straight into a field.
    text->SetColor(kInk);
    return text;
}

eng::Text* Bold(eng::Text* text) {
    text->SetFontStyle(eng::FontStyle::Bold);
    return text;
}

// The screen's open buttons lie under the upgrade screen, which covers the lower half when it shows.
void UnderTheUpgradeScreen(eng::Button* button, eng::Transform* canvas) {
    // Looked up by name: without an UpgradePanel the button stays where it was created. Otherwise
    // it takes the panel's index and the panel moves one further, so the button has to start after
    // the panel among the canvas's children, as a newly made one does.
    if (eng::Transform* upgrade = canvas->Find("UpgradePanel"))
        button->transform()->SetSiblingIndex(upgrade->GetSiblingIndex());
}

// A hidden full-screen pop-up: a dark mask that catches taps and a card of that size in the middle.
eng::GameObject* PopUp(const char* name, eng::Transform* canvas, eng::Vector2 size, eng::GameObject** card) {
    // The mask goes in before the card, since later siblings draw on top and the card's own
    // buttons must get their taps. No controller is added here: callers that want a guanbi put one
    // on the returned root, and the double-income offer does without.
    eng::GameObject* root = Hidden(FullScreen(name, canvas));
    Picture(FullScreen("Mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.55f))
        ->SetRaycastTarget(true);
    *card = Box("Card", root->transform(), {}, size);
    Panel(*card, "Img_PopupBg");
    return root;
}

eng::ParticleSystem* Effect(const char* name, eng::Transform* parent) {
    return Box(name, parent, {}, {10.0f, 10.0f})->AddComponent<eng::ParticleSystem>();
}

// The three variants of a reward button under it, the free one showing.
void RewardVariants(eng::Transform* button, eng::Ref<eng::GameObject>& ads, eng::Ref<eng::GameObject>& ticket,
                    eng::Ref<eng::GameObject>& free, const char* freeCaption) {
    // The three labels lie on the same spot, so no more than one should be active at a time. The
    // references are fields of the caller's component, which can swap the variants through them
    // later.
    ads = Hidden(Label("Ads", button, {}, {300.0f, 80.0f}, "Watch", 32)->gameObject());
    ticket = Hidden(Label("Ticket", button, {}, {300.0f, 80.0f}, "1 Ticket", 32)->gameObject());
    free = Bold(Label("Free", button, {}, {300.0f, 80.0f}, freeCaption, 32))->gameObject();
}

lixian* BuildOfflinePopUp(eng::Transform* canvas, const HeadFactoryParts& parts, CameraControl* gate) {
    eng::GameObject* card = nullptr;
    eng::GameObject* root = PopUp("HeadFactoryOffline", canvas, {620.0f, 640.0f}, &card);
    // The component sits on a live object beside the pop-up, so its checks run while the pop-up is hidden.
    auto* offline = eng::ui::CreateObject("lixian", canvas)->AddComponent<lixian>();
    offline->gameObject()->AddComponent<OfflineMgr>();
    offline->UI = root;
    auto* popUp = root->AddComponent<guanbi>();
    popUp->sx = parts.hub->shexian;
    // The controller on the root is also kept in gb, so the component can work the pop-up without
    // searching for it.
    offline->gb = popUp;
    offline->cam = gate;
    offline->sj = parts.hub;

    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 260.0f}, {580.0f, 60.0f}, "Welcome back!", 40)));
    Ink(Label("Away", c, {0.0f, 190.0f}, {580.0f, 40.0f}, "You were away for", 26));
    // Only the texts that carry values get a field; captions such as Title and Away are not stored
    // anywhere.
    offline->shijian = Bold(Ink(Label("shijian", c, {0.0f, 140.0f}, {580.0f, 60.0f}, "00:00:00", 44)));
    offline->limitTime = Ink(Label("limitTime", c, {0.0f, 80.0f}, {580.0f, 56.0f}, "", 20));
    Picture(Box("MoneyIcon", c, {-160.0f, 0.0f}, {64.0f, 64.0f}), "Icon_Money");
    offline->jiage =
        Bold(Ink(Label("jiage", c, {40.0f, 0.0f}, {300.0f, 80.0f}, "0", 52, eng::TextAnchor::MiddleLeft)));
    offline->PRA = Effect("PRA", c);

    // The click handlers hold this reference instead of the raw pointer and test it at every tap,
    // so a tap does nothing when the reference is empty.
    eng::Ref<lixian> self(offline);
    eng::Button* collect =
        ButtonBox("BtnCollect", c, {-140.0f, -200.0f}, {250.0f, 96.0f}, "Img_ButtonGreen", "Collect", 36);
    collect->onClick.AddListener([self] {
        if (lixian* o = self.get()) o->jiaqian();
    });
    eng::Button* twice =
        ButtonBox("BtnDouble", c, {140.0f, -200.0f}, {250.0f, 96.0f}, "Img_ButtonBlue", "", 0);
    Ink(Label("Price", c, {140.0f, -272.0f}, {250.0f, 36.0f}, "50 diamonds", 24));
    // These variants land in the offline component's own fields, so it is the component, not the
    // pop-up controller, that can switch them.
    RewardVariants(twice->transform(), offline->Double_Ads, offline->Double_Ticket, offline->Double_Free,
                   "x2");
    twice->onClick.AddListener([self] {
        if (lixian* o = self.get()) o->jiaqian1zuan();
    });
    return offline;
}

denglu7* BuildLoginDays(eng::Transform* canvas, const HeadFactoryParts& parts, CameraControl* gate) {
    eng::GameObject* card = nullptr;
    eng::GameObject* root = PopUp("LoginDays", canvas, {680.0f, 760.0f}, &card);
    auto* popUp = root->AddComponent<guanbi>();
    popUp->sx = parts.hub->shexian;
    // The host is a sibling of the pop-up root and not a child, so hiding the root does not switch
    // the login component off.
    eng::GameObject* host = eng::ui::CreateObject("denglu7", canvas);
    auto* login = host->AddComponent<denglu7>();
    login->qiUI = root;
    // gb and closeFunc both point at the one controller on the root.
    login->gb = popUp;
    login->closeFunc = popUp;
    login->cam = gate;
    login->sj = parts.hub;

    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 330.0f}, {600.0f, 60.0f}, "Daily login", 40)));
    // The array takes its length from kDays: a larger kDays would leave null pointers at the end,
    // so every new day needs a text here.
    static constexpr const char* kRewards[denglu7::kDays] = {
        "3000 money", "Free chest", "3 tickets", "60 coins", "Rare chest", "100 diamonds", "Epic chest"};
    for (int day = 0; day < denglu7::kDays; ++day) {
        // Four tiles in the first row and three wider ones in the second. Day index 2 gives row 0,
        // column 2 and x = -240 + 320 = 80; day index 5 gives row 1, column 1 and x = -220 + 220 =
        // 0, at y = 170 - 210 = -40. An eighth day would still fit the second row, but off centre
        // at x = 440, so more days need a new layout.
        const int row = day / 4;
        const int column = day % 4;
        const float width = row == 0 ? 150.0f : 200.0f;
        const float x = row == 0 ? -240.0f + 160.0f * static_cast<float>(column)
                                 : -220.0f + 220.0f * static_cast<float>(column);
        const eng::Vector2 at{x, 170.0f - 210.0f * static_cast<float>(row)};
        const std::string name = "Day" + std::to_string(day + 1);
        eng::GameObject* tile = Box(name.c_str(), c, at, {width, 190.0f});
        Picture(tile, "Img_ShopTile", kTile);
        Bold(Ink(Label("Day", tile->transform(), {0.0f, 60.0f}, {width, 40.0f},
                       ("Day " + std::to_string(day + 1)).c_str(), 28)));
        Ink(Label("Reward", tile->transform(), {0.0f, -10.0f}, {width, 70.0f}, kRewards[day], 24));
        // The cover over every day but the current one, and the mark of a claimed day.
        eng::GameObject* cover = Box("Cover", tile->transform(), {}, {width, 190.0f});
        Picture(cover, "Img_Mask", kCover);
        // The covers go in by day, so UI[0] belongs to day 1, and OverTakeUI below runs in step
        // with it. Skipping a day in this loop would shift both lists.
        login->UI.push_back(cover);
        // Made after the cover, so the mark draws on top of it and stays readable.
        eng::GameObject* mark =
            Hidden(Box("Claimed", tile->transform(), {0.0f, -60.0f}, {width - 20.0f, 44.0f}));
        Picture(mark, "Img_ButtonGreen", kDone);
        Bold(Label("Text", mark->transform(), {}, {width - 20.0f, 44.0f}, "Claimed", 24));
        login->OverTakeUI.push_back(mark);
    }
    // No listener is added here for the claim buttons; the login component gets both and has them
    // to work with.
    login->RewardBtn =
        ButtonBox("BtnClaim", c, {-150.0f, -290.0f}, {250.0f, 96.0f}, "Img_ButtonGreen", "Claim", 36);
    eng::Button* twice =
        ButtonBox("BtnClaimDouble", c, {150.0f, -290.0f}, {250.0f, 96.0f}, "Img_ButtonBlue", "", 0);
    // Here the variants go into the pop-up controller's fields, unlike the offline pop-up, where
    // they belong to the screen's component.
    RewardVariants(twice->transform(), popUp->AdsBtn, popUp->TicketBtn, popUp->FreeBtn, "Claim x2");
    login->DoubleRewardBtn = twice;
    login->PRA1 = Effect("PRA1", c);
    login->PRA2 = Effect("PRA2", c);
    return login;
}

// A tile of the chest panel with its button.
eng::Button* ChestTile(eng::Transform* content, const char* name, float y, const char* sprite,
                       const char* title, const char* caption) {
    // Only the button comes back, and callers reach the tile as the button's parent to hang a
    // countdown or a badge on it. The button therefore has to stay a direct child of the tile.
    eng::GameObject* tile = Box(name, content, {0.0f, y}, {600.0f, 170.0f});
    Picture(tile, "Img_ShopTile", kTile);
    Picture(Box("Icon", tile->transform(), {-220.0f, 0.0f}, {120.0f, 120.0f}), sprite);
    Bold(Ink(Label("Title", tile->transform(), {-40.0f, 40.0f}, {240.0f, 50.0f}, title, 30)));
    return ButtonBox("Btn", tile->transform(), {180.0f, 0.0f}, {200.0f, 80.0f}, "Img_ButtonGreen", caption,
                     30);
}

// The countdown text inside a holder that shows while its wait runs.
eng::Text* Countdown(eng::Transform* tile) {
    // The text comes back, not the holder. Showing the countdown means activating the text's
    // parent, because a text under an inactive holder does not draw.
    eng::GameObject* holder = Hidden(Box("Wait", tile, {-40.0f, -25.0f}, {240.0f, 40.0f}));
    return Ink(Label("Text", holder->transform(), {}, {240.0f, 40.0f}, "00:00:00", 26));
}

// A count badge on a tile's corner; returns the badge (entry 6 or 9) and its text.
eng::GameObject* CountBadge(eng::Transform* tile, eng::Ref<eng::Text>& count) {
    // With a tile of 600 by 170 the badge just fits the corner: its edges reach 270 + 24 = 294 of
    // 300 across and 60 + 24 = 84 of 85 up.
    eng::GameObject* badge = Hidden(Box("Badge", tile, {270.0f, 60.0f}, {48.0f, 48.0f}));
    Picture(badge, "Img_Badge");
    count = Bold(Label("Count", badge->transform(), {}, {48.0f, 48.0f}, "0", 26));
    return badge;
}

baoxiang* BuildChestPanel(eng::Transform* canvas, const HeadFactoryParts& parts) {
    eng::GameObject* host = eng::ui::CreateObject("baoxiang", canvas);
    auto* panel = host->AddComponent<baoxiang>();
    panel->sj = parts.hub;

    eng::Button* open =
        ButtonBox("BtnChests", canvas, {290.0f, -450.0f}, {150.0f, 110.0f}, "Img_ButtonBlue", "Chests", 34);
    // The open button lives on the canvas, outside the pop-up, so it can be tapped while the panel
    // is hidden.
    eng::BindClick(open, panel, &baoxiang::shangdian);
    UnderTheUpgradeScreen(open, canvas);

    eng::GameObject* card = nullptr;
    eng::GameObject* root = PopUp("HeadFactoryChests", canvas, {680.0f, 900.0f}, &card);
    auto* popUp = root->AddComponent<guanbi>();
    popUp->sx = parts.hub->shexian;
    eng::Transform* c = card->transform();
    // The heading has a box of its own, so it can be switched on and off as one object through the
    // list at the end.
    eng::GameObject* title = Box("Title", c, {0.0f, 400.0f}, {600.0f, 60.0f});
    Bold(Ink(Label("Text", title->transform(), {}, {600.0f, 60.0f}, "Chests and diamonds", 38)));
    // guanbi is a method of baoxiang here, not the pop-up class of the same name.
    eng::BindClick(ButtonBox("CloseBtn", c, {300.0f, 410.0f}, {80.0f, 80.0f}, "Img_ButtonClose", "X", 40),
                   panel, &baoxiang::guanbi);

    // The four tiles stand 180 apart, from 270 down to -270, and are 170 high, which leaves a gap
    // of 10 between them.
    eng::GameObject* content = Box("Content", c, {}, {680.0f, 780.0f});
    panel->quguanggao = content->transform();
    eng::Transform* body = content->transform();

    eng::Button* free = ChestTile(body, "FreeChest", 270.0f, "Img_ChestFree_Close", "Free chest", "Open");
    eng::BindClick(free, panel, &baoxiang::kaixiang2);
    panel->ChesetAdTimeText = Countdown(free->transform()->parent());
    eng::GameObject* freeBadge = CountBadge(free->transform()->parent(), panel->xiangziUI);
    eng::BindClick(ChestTile(body, "RareChest", 90.0f, "Img_ChestRare_Close", "Rare chest", "128 diamonds"),
                   panel, &baoxiang::kaixiang3);
    eng::BindClick(ChestTile(body, "EpicChest", -90.0f, "Img_ChestEpic_Close", "Epic chest", "318 diamonds"),
                   panel, &baoxiang::kaixiang4);
    eng::Button* diamonds = ChestTile(body, "FreeDiamonds", -270.0f, "Icon_Diamond", "5 diamonds", "Free");
    eng::BindClick(diamonds, panel, &baoxiang::zuanshiguanggao);
    panel->DiamondAdTimeText = Countdown(diamonds->transform()->parent());
    eng::GameObject* diamondBadge = CountBadge(diamonds->transform()->parent(), panel->zuanshiUI);

    // The short chest-opening view over the panel; child 1 is its card area.
    eng::GameObject* view = Hidden(FullScreen("OpeningView", c));
    Picture(view, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.7f))->SetRaycastTarget(true);
    Bold(Label("Text", view->transform(), {0.0f, 120.0f}, {600.0f, 60.0f}, "Chest opened!", 40));
    // The text, this box and the OK button are added in this order to keep the box at index 1.
    // Both frames inside lie on the same spot and start hidden, so one can be shown without the
    // other.
    eng::GameObject* cards = Box("Cards", view->transform(), {}, {600.0f, 160.0f});
    eng::GameObject* rare = Hidden(Box("RareFrame", cards->transform(), {}, {600.0f, 160.0f}));
    Picture(rare, "Img_ItemBgRare");
    eng::GameObject* epic = Hidden(Box("EpicFrame", cards->transform(), {}, {600.0f, 160.0f}));
    Picture(epic, "Img_ItemBgEpic");
    eng::BindClick(
        ButtonBox("OkBtn", view->transform(), {0.0f, -160.0f}, {220.0f, 90.0f}, "Img_ButtonGreen", "OK", 36),
        panel, &baoxiang::guanbi2);

    // The entries go by position: 0 is the whole pop-up, 1 and 4 the title, 2 and 3 the content, 5
    // the opening view, 7 and 8 the rare and epic frames. The repeats keep the later indexes in
    // place, so do not drop them, and add new entries at the end.
    panel->shangchang = {root, title, content, content, title, view, freeBadge, rare, epic, diamondBadge};
    panel->PRA = Effect("PRA", c);
    panel->PRA2 = Effect("PRA2", c);
    return panel;
}

shuangbei* BuildDoubleIncome(eng::Transform* canvas, const HeadFactoryParts& parts, shuangbei* offer) {
    (void)parts;
    eng::Button* open = ButtonBox("BtnDoubleIncome", canvas, {290.0f, -300.0f}, {150.0f, 110.0f},
                                  "Img_ButtonGreen", "x2", 44);
    // The offer is a component made elsewhere; this function only builds widgets and fills its
    // fields.
    offer->showBtn = open;
    UnderTheUpgradeScreen(open, canvas);
    eng::Text* badgeTime = Bold(Label("Time", open->transform(), {0.0f, -72.0f}, {170.0f, 34.0f}, "", 24));
    eng::Text* badgeShadow = Label("TimeBg", open->transform(), {0.0f, -72.0f}, {170.0f, 34.0f}, "", 24);
    // The shadow was added last and would cover the time text on the same spot; as first sibling
    // it draws behind it.
    badgeShadow->transform()->SetAsFirstSibling();

    eng::GameObject* card = nullptr;
    eng::GameObject* root = PopUp("DoubleIncome", canvas, {620.0f, 620.0f}, &card);
    // showPanel takes the whole pop-up with its mask, while the field named root takes only the
    // card.
    offer->showPanel = root;
    offer->root = card->transform();
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 250.0f}, {560.0f, 60.0f}, "Double income", 40)));
    Ink(Label("Tips", c, {0.0f, 195.0f}, {560.0f, 40.0f}, "Each claim adds 30 minutes, up to 3 hours", 24));
    eng::Text* left = Bold(Ink(Label("TimeLeft", c, {0.0f, 130.0f}, {560.0f, 60.0f}, "00:00", 44)));
    // One time goes to three places: the large text on the card, the text under the open button
    // and its shadow.
    offer->shijianTEXT = {left, badgeTime, badgeShadow};
    // Six markers for the claims it takes to reach the limit in the tip above, 6 x 30 minutes = 3
    // hours. They run from x = -200 to x = 200 in steps of 80 and go into the list from left to
    // right.
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* marker =
            Hidden(Box(("Marker" + std::to_string(i)).c_str(), c,
                       {-200.0f + 80.0f * static_cast<float>(i), 40.0f}, {56.0f, 56.0f}));
        Picture(marker, "Img_StarOn");
        offer->cishu.push_back(marker);
    }
    eng::GameObject* chest = Box("ChestReward", c, {0.0f, -50.0f}, {560.0f, 80.0f});
    // Made before the icon and the two texts, so it lies behind them.
    offer->countBg = Hidden(Box("CountBg", chest->transform(), {}, {560.0f, 80.0f}));
    Picture(offer->countBg.get(), "Img_ShopTile", kTile);
    Picture(Box("Icon", chest->transform(), {-120.0f, 0.0f}, {72.0f, 72.0f}), "Img_ChestRare_Close");
    offer->txtDiamond =
        Bold(Ink(Label("txtDiamond", chest->transform(), {0.0f, 0.0f}, {140.0f, 60.0f}, "", 32)));
    offer->txtDelayTime =
        Ink(Label("txtDelayTime", chest->transform(), {160.0f, 0.0f}, {200.0f, 60.0f}, "", 26));
    eng::Button* claim = ButtonBox("BtnClaim", c, {0.0f, -200.0f}, {300.0f, 96.0f}, "Img_ButtonBlue", "", 0);
    RewardVariants(claim->transform(), offer->AdsBtn, offer->TicketBtn, offer->FreeBtn, "+30 min");
    // The claim and close buttons are handed over without listeners.
    offer->adsClickBtn = claim;
    offer->closeBtn = ButtonBox("CloseBtn", c, {280.0f, 280.0f}, {80.0f, 80.0f}, "Img_ButtonClose", "X", 40);
    return offer;
}

// The stirring lines' panel, which a tap on the vats slides in: what the lines do, and a close button.
void BuildStirringPanel(eng::Transform* canvas, const HeadFactoryParts& parts) {
    eng::GameObject* card = nullptr;
    eng::GameObject* root = PopUp("StirringLines", canvas, {620.0f, 480.0f}, &card);
    // This panel has no component of its own; both buttons below call guanbi2 on this controller.
    auto* popUp = root->AddComponent<guanbi>();
    popUp->sx = parts.hub->shexian;
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 180.0f}, {500.0f, 60.0f}, "Stirring lines", 40)));
    Ink(Label("Text", c, {0.0f, 20.0f}, {540.0f, 220.0f},
              "Milk from the factory tank is stirred into curd here. Each line feeds the press line beside "
              "it and runs once that press line is built: upgrade the presses to make more cheese.",
              28));
    eng::Ref<guanbi> self(popUp);
    ButtonBox("CloseBtn", c, {270.0f, 200.0f}, {80.0f, 80.0f}, "Img_ButtonClose", "X", 40)
        ->onClick.AddListener([self] {
            if (guanbi* p = self.get()) p->guanbi2();
        });
    ButtonBox("OkBtn", c, {0.0f, -170.0f}, {220.0f, 90.0f}, "Img_ButtonGreen", "OK", 36)
        ->onClick.AddListener([self] {
            if (guanbi* p = self.get()) p->guanbi2();
        });
    // The router keeps the root, which is how a tap on the vats can find the panel. A missing
    // router is skipped and the panel stays hidden as built.
    if (shexian* router = parts.hub->shexian.get()) router->jiaoban = root;
}

}  // namespace

HeadFactorySideScreens BuildHeadFactorySideScreens(HeadFactoryParts& parts) {
    eng::Transform* canvas = parts.world.canvas->transform();
    // Read from the rig, so the gate has to be added to the rig before this call.
    CameraControl* gate = parts.world.rig->GetComponent<CameraControl>();
    HeadFactorySideScreens built;
    // Without the manager or its offer, doubleIncome stays empty and the x2 button is not made.
    if (MainMgr* main = MainMgr::Instance())
        if (shuangbei* offer = main->doubleAds.get())
            built.doubleIncome = BuildDoubleIncome(canvas, parts, offer);
    built.chests = BuildChestPanel(canvas, parts);
    built.login = BuildLoginDays(canvas, parts, gate);
    built.offline = BuildOfflinePopUp(canvas, parts, gate);
    // The offline component gets the other two screens by reference, so both have to exist by now.
    built.offline->bx = built.chests;
    built.offline->denglu = built.login;
    BuildStirringPanel(canvas, parts);
    return built;
}

}  // namespace scenes
