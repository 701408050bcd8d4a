/*
 * Builds the offer buttons and their pop-ups and hands them to the scene's AdsCtrl.
 * BuildTimedOffers finds or makes that controller, runs BuildOffer for each row of kOffers, then
 * gives the controller its two shared callbacks. Each offer gets a button, a bar, a countdown and
 * a pop-up, all wired into an AdsEfficient. Buttons, countdowns and pop-ups are left inactive, so
 * showing them is up to the components. BuildVipWindow is a separate step that takes the
 * controller as an argument, so the offers have to be built first if the controller is to know the
 * VIP label.
 */
#include "scenes/timed_offers.h"

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/ui/ui.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_selected_card.h"
#include "publisher/offers/ad_button.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"
#include "publisher/offers/ads_vip_vehicle.h"
#include "scenes/order_screen.h"
#include "scenes/ui_build.h"
#include "screens/home_panel.h"
#include "screens/upgrade_panel.h"

namespace scenes {

namespace {

// One row of the offer table. The tag also supplies the object names and the DataId; the caption
// goes on the button, the title and text into the pop-up.
struct OfferLook {
    ADSTag tag;
    const char* caption;
    const char* title;
    const char* text;
};

// In the right-hand column between the map and the speed button, one place per offer.
constexpr float kColumnX = 290.0f;
// Height of place 0. Each further place is kStepY lower, so the four stand at 190, 100, 10 and
// -80; with buttons 80 high that leaves a gap of 10.
constexpr float kTopY = 190.0f;
constexpr float kStepY = 90.0f;
// The order of the rows is the order of the places from the top. BuildVipWindow counts on the VIP
// row being at place 3, so moving that row means changing the factor there too.
constexpr std::array<OfferLook, 4> kOffers{{
    {ADSTag::Ads_SpeedFast, "Boost", "Production boost", "Every station works faster for a while"},
    {ADSTag::Ads_Milk, "Milk", "A full milk truck", "A truck brings a full load of milk"},
    {ADSTag::Ads_FlashScale, "No wait", "Orders without waiting", "Customer orders come without cooldown"},
    {ADSTag::Ads_VIPCash, "VIP", "A VIP visit", "+0"},
}};

// One of the alternative faces of the accept button. They all fill the same area and start hidden,
// so two active at once would print over each other. Their text catches no pointer, so taps still
// reach the button beneath.
eng::GameObject* Look(const char* name, eng::Transform* parent, eng::Vector2 size, const char* text) {
    eng::GameObject* go = Box(name, parent, {}, size);
    Bold(Label("Text", go->transform(), {}, size, text, 30));
    go->SetActive(false);
    return go;
}

// The pop-up: a backdrop, then the card under a holder, as the controller's pop-up animation expects.
void BuildPopUp(AdsEfficient* offer, const OfferLook& look, eng::Transform* canvas) {
    const std::string name = std::string("PopUp_") + eng::EnumName(look.tag);
    eng::GameObject* root = FullScreen(name.c_str(), canvas);
    // Picture turns pointer catching off, so it is turned on again here: the mask has to stop taps
    // from reaching the display behind the pop-up. It is a plain image without a button, so a tap
    // on it closes nothing.
    Picture(FullScreen("Mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    eng::GameObject* holder = Box("Holder", root->transform(), {}, {560.0f, 460.0f});
    eng::GameObject* card = Box("Card", holder->transform(), {}, {560.0f, 460.0f});
    Sliced(card, "Img_PopupBg");
    eng::Transform* c = card->transform();
    offer->UI_AdsTitle = Bold(Ink(Label("Title", c, {0.0f, 170.0f}, {500.0f, 60.0f}, look.title, 38)));
    offer->UI_AdsExplain = Ink(Label("Explain", c, {0.0f, 60.0f}, {500.0f, 90.0f}, look.text, 30));
    // The explanation is listed here as well as in UI_AdsExplain; both refer to the same text
    // object.
    offer->lstTexts.emplace_back(offer->UI_AdsExplain.get());
    // The empty caption makes ButtonBox leave out its own text, so the font size of 0 is not used.
    // The three looks below supply the wording instead.
    eng::Button* accept =
        ButtonBox("Btn_StartAds", c, {-130.0f, -120.0f}, {240.0f, 90.0f}, "Img_ButtonGreen", "", 0);
    offer->Btn_StartAds = accept;
    offer->BtnTextFree = Look("BtnTextFree", accept->transform(), {240.0f, 90.0f}, "Free");
    offer->BtnTextTickts = Look("BtnTextTickts", accept->transform(), {240.0f, 90.0f}, "Use a ticket");
    offer->BtnTextGet = Look("BtnTextGet", accept->transform(), {240.0f, 90.0f}, "Watch");
    offer->XreturnBtn =
        ButtonBox("XreturnBtn", c, {130.0f, -120.0f}, {240.0f, 90.0f}, "Img_ButtonBlue", "No thanks", 28);
    offer->Btn_close =
        ButtonBox("Btn_close", c, {240.0f, 190.0f}, {64.0f, 64.0f}, "Img_ButtonClose", "X", 32);
    // The root holds both mask and card, so switching this one object shows or hides the whole
    // pop-up.
    offer->Ads_UI = root;
    root->SetActive(false);
}

void BuildOffer(AdsCtrl* ctrl, const OfferLook& look, int place, eng::Transform* canvas,
                eng::GameObject* holder) {
    const std::string name = eng::EnumName(look.tag);
    // The component sits on an empty object beside the button, not on the button itself, so it
    // stays active while the button is hidden.
    auto* offer = Box(name.c_str(), holder->transform(), {}, {0.0f, 0.0f})->AddComponent<AdsEfficient>();
    offer->Ads_tag = look.tag;
    offer->DataId = static_cast<int>(look.tag);
    // Place 2, for example, gives y = 190 - 90 * 2 = 10, so the button is centred at (290, 10).
    const eng::Vector2 at{kColumnX, kTopY - kStepY * static_cast<float>(place)};
    eng::Button* show = ButtonBox(("Btn_Show_" + name).c_str(), holder->transform(), at, {150.0f, 80.0f},
                                  "Img_ButtonGreen", look.caption, 28);
    offer->Btn_Show = show->gameObject();
    // The reading bar runs down along the button's foot.
    eng::GameObject* bar = Box("progress", show->transform(), {0.0f, -34.0f}, {140.0f, 8.0f});
    eng::Image* ring = Picture(bar, "Img_SliderFill");
    // A horizontally filled image shows a part of itself by its fill amount, so the bar can
    // progress without its rectangle being resized.
    ring->SetType(eng::Image::Type::Filled);
    ring->SetFillMethod(eng::Image::FillMethod::Horizontal);
    offer->progress = ring;
    // The order skip's countdown shows on its button, which stays while the skip runs; the others' beside it.
    const bool onButton = look.tag == ADSTag::Ads_FlashScale;
    // Beside the button means centred 150 to the left: from x 70 to 210, just clear of the
    // button's left edge at 215. The countdown on the button is its child and so disappears with
    // it; the others belong to the holder and can outlast their button.
    eng::GameObject* timer = onButton ? Box("EffectTimer", show->transform(), {}, {150.0f, 80.0f})
                                      : Box(("EffectTimer_" + name).c_str(), holder->transform(),
                                            at + eng::Vector2{-150.0f, 0.0f}, {140.0f, 50.0f});
    // Only a countdown beside its button needs a dark backing; the one on the button has the
    // button's face behind it.
    if (!onButton) Picture(timer, "Img_Mask", eng::Color(0.1f, 0.12f, 0.18f, 0.85f));
    offer->UI_EffectTimer = Bold(Label("Text", timer->transform(), {}, {140.0f, 50.0f}, "", 26));
    offer->UI_EffectTimerObj = timer;
    timer->SetActive(false);
    show->gameObject()->SetActive(false);
    // The pop-up goes under the canvas, not the holder, so switching off the holder with the
    // buttons does not take an open pop-up along.
    BuildPopUp(offer, look, canvas);
    ctrl->adsEfficients.emplace_back(offer);
}

// The upgrade screen closes before a pop-up; the order screen drops its cooldowns while the skip runs.
AdsCtrl* HookSharedEffects(AdsCtrl* ctrl) {
    // The panel is looked up when the callback runs, not now, so it may be built after the offers
    // or be absent altogether.
    ctrl->closeUpgradeScreen = [] {
        if (UpgradePanel* panel = UpgradePanel::Instance(); panel && panel->IsShow()) panel->ClosePanel();
    };
    const eng::Ref<AdsCtrl> offers(ctrl);
    ctrl->orderNoCd = [offers](bool on) {
        OrderPanel* panel = OrderPanel::Instance();
        if (!panel) return;
        // The running cooldown ends once, when the skip starts; while it runs every new one ends at once.
        if (!panel->clear) {
            // The flag also remembers the last call: after one call with true, a second true skips
            // this block, so a repeated start neither clears nor counts again.
            panel->clear = true;
            if (OrderSelectedCard* card = panel->orderSelected.get()) {
                // The status is read before ClearCd, so the count rises only if a cooldown was
                // really running at that moment.
                if (card->m_bIsCdStatus && offers) ++offers->orderCooldownsCleared;
                card->ClearCd();
            }
        }
        panel->clear = on;
        panel->IsAdsNoCd = on;
    };
    return ctrl;
}

}  // namespace

// Expects a canvas that is not null. A second call in the same scene would reuse the controller,
// append four more offers to its list and point btnsRoot at the new holder.
AdsCtrl* BuildTimedOffers(eng::GameObject* canvas) {
    AdsCtrl* ctrl = eng::FindObjectOfType<AdsCtrl>(true);
    if (!ctrl) ctrl = eng::ui::CreateObject("AdsCtrl", canvas->transform())->AddComponent<AdsCtrl>();
    // Not a full-screen child: the scene lays those (its screens) over the display.
    eng::GameObject* holder = Box("AdsBtns", canvas->transform(), {}, {0.0f, 0.0f});
    // Everything but the pop-ups hangs under this holder, the offer components included, so
    // deactivating it affects them as well as the buttons.
    ctrl->btnsRoot = holder;
    for (std::size_t i = 0; i < kOffers.size(); ++i)
        BuildOffer(ctrl, kOffers[i], static_cast<int>(i), canvas->transform(), holder);

    return HookSharedEffects(ctrl);
}

// Both the board and the offers may be null: the label and window are still built and linked to
// each other, and just the missing side is left unwired.
void BuildVipWindow(eng::GameObject* canvas, HomePanel* board, AdsCtrl* offers) {
    eng::Transform* screen = canvas->transform();
    // The 3 is the VIP row's place in kOffers: y = 190 - 270 = -80, and x = 290 - 150 = 140.
    const eng::Vector2 at{kColumnX - 150.0f, kTopY - kStepY * 3.0f};
    eng::Button* tap = ButtonBox("UIVIPLabel", screen, at, {140.0f, 70.0f}, "Img_ButtonBlue", "VIP cash", 24);
    auto* label = tap->gameObject()->AddComponent<UIVIPLabel>();
    label->btnVip = tap;
    eng::GameObject* bar = Box("progress", tap->transform(), {0.0f, -30.0f}, {130.0f, 8.0f});
    eng::Image* fill = Picture(bar, "Img_SliderFill");
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    label->progress = fill;
    // The UIVIPLabel sits on the button object itself, so it is inactive along with it. Something
    // outside has to activate it, which is what the references handed out at the end allow.
    tap->gameObject()->SetActive(false);

    eng::GameObject* root = FullScreen("AdsVipVehicle", screen);
    auto* window = root->AddComponent<AdsVipVehicle>();
    eng::GameObject* panel = FullScreen("panel", root->transform());
    Picture(FullScreen("Mask", panel->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    eng::GameObject* card = Box("Card", panel->transform(), {}, {560.0f, 460.0f});
    Sliced(card, "Img_PopupBg");
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 170.0f}, {500.0f, 60.0f}, "A VIP visit", 38)));
    window->txtReward = Bold(Ink(Label("txtReward", c, {0.0f, 50.0f}, {500.0f, 80.0f}, "0", 48)));
    window->btnAdsGet = OfferButton("btnAdsGet", c, {-130.0f, -120.0f}, {240.0f, 90.0f}, "Take it");
    window->btnNo =
        ButtonBox("btnNo", c, {130.0f, -120.0f}, {240.0f, 90.0f}, "Img_ButtonBlue", "No thanks", 28);
    window->btnClose = ButtonBox("btnClose", c, {240.0f, 190.0f}, {64.0f, 64.0f}, "Img_ButtonClose", "X", 32);
    window->panel = panel;
    // Just the inner panel is hidden. The root with the AdsVipVehicle stays active, so the
    // component is live while its window is closed.
    panel->SetActive(false);
    label->window = window;
    if (offers) offers->vipLabel = label;
    if (board) {
        board->vipLabel = label;
        board->adsVipPanel = window;
    }
}

}  // namespace scenes
