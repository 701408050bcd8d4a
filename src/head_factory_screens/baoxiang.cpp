/*
 * Runs the shop panel's waits, stocks and chest claims, and picks the face of each card slot.
 * Start loads the stocks and waits from the stored preferences, Update counts the waits down and
 * writes them back, and the claim methods check them, pay out and begin the next wait. A free
 * chest goes through kaixiang, which raises the count cishu1 and sets a flag; Update then shows
 * the opening view 0.3 s later. A zhanshi slot copies the panel's card while that count equals its
 * own number, and guanbi sets the count back to 0.
 */
#include "head_factory_screens/baoxiang.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/game_constants.h"
#include "framework/game_enums.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "head_factory_screens/float_extension.h"
#include "head_factory_screens/guanbi.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/shop_plane.h"

namespace {

// Payments and grants of the panel in the ledger.
constexpr const char* kLedgerName = "baoxiang";

void Refresh(const eng::Ref<shuju>& hub) {
    if (shuju* data = hub.get()) data->fukuan();
}

}  // namespace

// An index past the list or an empty entry is ignored, so callers need no check of their own.
void baoxiang::Entry(std::size_t index, bool active) {
    if (index < shangchang.size())
        if (eng::GameObject* object = shangchang[index].get()) object->SetActive(active);
}

// Switches the label's parent, so whatever is grouped with the text appears and disappears with
// it.
void baoxiang::ShowCountdown(const eng::Ref<eng::Text>& text, bool shown) {
    if (eng::Text* label = text.get())
        if (eng::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(shown);
}

std::string baoxiang::Get_Time(float seconds) {
    // Floor and truncation agree on the waits, which are never negative.
    return FloatExtension::ToTimeFormat(seconds);
}

bool baoxiang::AnythingFree() const {
    return (ChesetAdTime <= 0.0f && xiangzi > 0) || DiamondAdTime <= 0.0f;
}

// Reads the same keys that GetTime writes, so the waits come out shortened whichever of the two
// runs first. Absent keys give no stock and no wait.
void baoxiang::Start() {
    xiangzi = eng::PlayerPrefs::GetInt(G::xiangzia, 0);
    zuanshi = eng::PlayerPrefs::GetInt(G::zuanshiguanggao, 0);
    ChesetAdTime = eng::PlayerPrefs::GetFloat(G::CHESET_AD_TIME, 0.0f);
    DiamondAdTime = eng::PlayerPrefs::GetFloat(G::DIAMOND_AD_TIME, 0.0f);
    ShowCountdown(ChesetAdTimeText, ChesetAdTime > 0.0f);
    ShowCountdown(DiamondAdTimeText, DiamondAdTime > 0.0f);
    // The callback is kept by the red dot manager, so it looks the panel up through a ref on each
    // call and answers false when there is none.
    eng::Ref<baoxiang> self(this);
    if (RedDotMgr* dots = RedDotMgr::Instance())
        dots->AddRedDotCallBack(RedDotTag::ShopRedDot, [self] {
            const baoxiang* panel = self.get();
            return panel && panel->AnythingFree();
        });
}

void baoxiang::Update() {
    savetime += eng::Time::deltaTime();
    // The waits move in whole steps of 1 s and are stored at each step, so a restart continues
    // from the last one. A wait of 1 becomes 0 and is still shown; the next step takes the else
    // branch and hides the countdown.
    if (savetime >= 1.0f) {
        if (ChesetAdTime > 0.0f) {
            ChesetAdTime -= 1.0f;
            if (eng::Text* text = ChesetAdTimeText.get()) text->SetText(Get_Time(ChesetAdTime));
            eng::PlayerPrefs::SetFloat(G::CHESET_AD_TIME, ChesetAdTime);
        } else {
            ChesetAdTime = 0.0f;
            const MainMgr* main = MainMgr::Instance();
            const ShopPlane* shop = ShopPlane::instance.get();
            // With no chest wait left, the shop's ticket button is shown if at least one ticket is
            // held. Nothing here hides it again.
            if (eng::GameObject* ticket = shop ? shop->chest_TicketBtn.get() : nullptr)
                if (main && main->Ticket() >= 1.0f) ticket->SetActive(true);
            ShowCountdown(ChesetAdTimeText, false);
        }
        if (DiamondAdTime > 0.0f) {
            DiamondAdTime -= 1.0f;
            if (eng::Text* text = DiamondAdTimeText.get()) text->SetText(Get_Time(DiamondAdTime));
            eng::PlayerPrefs::SetFloat(G::DIAMOND_AD_TIME, DiamondAdTime);
        } else {
            DiamondAdTime = 0.0f;
            ShowCountdown(DiamondAdTimeText, false);
        }
        savetime = 0.0f;
        // Asked after both waits have moved, so AnythingFree judges the new values.
        if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::ShopRedDot);
    }
    Entry(6, xiangzi > 0);
    if (eng::Text* text = xiangziUI.get()) text->SetText(std::to_string(xiangzi));
    Entry(9, zuanshi > 0);
    if (eng::Text* text = zuanshiUI.get()) text->SetText(std::to_string(zuanshi));
    // Set by kaixiang. The view opens 0.3 s later, as long as the count is within the limit: with
    // a limit of 4, counts 1 to 4 pass.
    if (kaiguan1 && cishu1MAX >= cishu1) {
        time += eng::Time::deltaTime();
        if (time >= 0.3f) {
            if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
            Entry(5, true);
            time = 0.0f;
            kaiguan1 = false;
            kaixiangyanshi = true;
        }
    }
}

// ---- opening and closing ----

void baoxiang::Open(float y) {
    if (!shangchang.empty())
        if (eng::GameObject* shop = shangchang[0].get())
            if (auto* popUp = shop->GetComponent<::guanbi>()) popUp->ShowPlaneBig();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    // Read again because the stored stock can change while the panel is closed, as with the daily
    // reset.
    xiangzi = eng::PlayerPrefs::GetInt(G::xiangzia, 0);
    // The given height places the scrolled content, so a caller can open the panel at a chosen
    // section; shangdian uses 0, the start position.
    if (eng::Transform* content = quguanggao.get()) content->SetLocalPosition({0.0f, y, 0.0f});
}

void baoxiang::shangdian() {
    Open(0.0f);
}

void baoxiang::OpenShopPanel(float y) {
    Open(y);
}

// Resets the opening view along with closing the shop. The view's second child is hidden during
// the reset and ends up active whatever its state was before.
void baoxiang::guanbi() {
    eng::Transform* view = shangchang.size() > 5 && shangchang[5] ? shangchang[5]->transform() : nullptr;
    eng::GameObject* child = view && view->childCount() > 1 ? view->GetChild(1)->gameObject() : nullptr;
    if (child) child->SetActive(false);
    cishu1 = 0;
    Entry(0, false);
    Entry(1, false);
    // The card index comes from outside this class, so a negative value is ruled out before the
    // cast to an unsigned index.
    if (aa2 >= 0 && static_cast<std::size_t>(aa2) < UI.size())
        if (eng::GameObject* object = UI[static_cast<std::size_t>(aa2)].get()) object->SetActive(false);
    if (child) child->SetActive(true);
    // Opening locked the camera and set the flag; closing gives both back.
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    PanelStatus::SetIsPopUpShow(false);
}

void baoxiang::guanbi2() {
    Entry(5, false);
    Entry(2, true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

// ---- chests and diamonds ----

void baoxiang::kaixiang() {
    {
        // The inner block ends the ledger source right after the chest, so its name does not cover
        // the steps below.
        MainMgr::LedgerSource source(kLedgerName);
        ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Free), {});
    }
    // True when no view is pending. Clearing it here and setting it again in Update means that a
    // second chest within the 0.3 s does not raise the count twice.
    if (kaixiangyanshi) {
        kaixiangyanshi = false;
        kaiguan1 = true;
        cishu1 += 1;
        Entry(3, true);
        Entry(4, false);
    }
    SDKLog::SendMsgs("ShopChestOpen", 0, ChestType::Free);
}

void baoxiang::kaixiang000() {
    cishu1MAX = 4;
    kaixiang();
    Entry(7, false);
    Entry(8, false);
}

void baoxiang::RareChest() {
    cishu1MAX = 5;
    Entry(7, true);
    Entry(8, false);
    kaixiang();
}

void baoxiang::EpicChest() {
    cishu1MAX = 6;
    Entry(7, true);
    Entry(8, false);
    kaixiang();
}

// Stock and wait are both checked first, so a second tap during the 300 s changes nothing. With 3
// in stock, a claim leaves 2 and starts the full wait.
void baoxiang::kaixiang2() {
    if (xiangzi <= 0 || ChesetAdTime > 0.0f) return;
    ChesetAdTime = kFreeChestWait;
    eng::PlayerPrefs::SetFloat(G::CHESET_AD_TIME, ChesetAdTime);
    ShowCountdown(ChesetAdTimeText, true);
    cishu1MAX = 4;
    xiangzi -= 1;
    eng::PlayerPrefs::SetInt(G::xiangzia, xiangzi);
    // The chest's grant saves the stock and the wait with it.
    kaixiang();
    Entry(7, false);
    Entry(8, false);
    SDKLog::SendMsgs("Chest1", 0, 1);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void baoxiang::DiamondChest(float price, int limit, int chestType, const char* name) {
    MainMgr* main = MainMgr::Instance();
    if (!main || !(main->Diamond() > price)) return;
    cishu1MAX = limit;
    // Lives to the end of the method, so it spans the payment call and not just the chest.
    MainMgr::LedgerSource source(kLedgerName);
    // The chest is opened from the payment's own callback, which ties it to the price. The type is
    // captured by value, so the callback does not depend on this call's arguments.
    main->PayFor(price, ResourcesType::Diamond, {}, [chestType] {
        ChestCtrl::Instance()->OpenChest(chestType, {});
        return true;
    });
    Refresh(sj);
    SDKLog::SendMsgs("ShopChestOpen", 0, name);
}

void baoxiang::kaixiang3() {
    DiamondChest(kRarePrice, 5, static_cast<int>(ChestType::Rare), "Rare");
}

void baoxiang::kaixiang4() {
    DiamondChest(kEpicPrice, 6, static_cast<int>(ChestType::Epic), "Epic");
}

void baoxiang::zuanshiguanggao() {
    if (zuanshi <= 0 || DiamondAdTime > 0.0f) return;
    MainMgr* main = MainMgr::Instance();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    if (main) main->PlayDiamondFx();
    zuanshi -= 1;
    // Chosen after the count has gone down: from 2 the claim leaves 1 and waits 28800 s, from 1 it
    // leaves 0 and waits 55800 s.
    DiamondAdTime = zuanshi <= 0 ? kLastDiamondWait : kDiamondWait;
    ShowCountdown(DiamondAdTimeText, true);
    eng::PlayerPrefs::SetFloat(G::DIAMOND_AD_TIME, DiamondAdTime);
    eng::PlayerPrefs::SetInt(G::zuanshiguanggao, zuanshi);
    if (main) {
        MainMgr::LedgerSource source(kLedgerName);
        main->AddRescoure(kFreeDiamonds, ResourcesType::Diamond);
        main->SaveNow();
    }
    Refresh(sj);
    SDKLog::SendMsgs("ShopFreeDiamond", 0, 5);
}

void baoxiang::qianPRA() {
    if (eng::ParticleSystem* fx = PRA.get()) fx->Play();
}

void baoxiang::zuanshiPRA() {
    if (eng::ParticleSystem* fx = PRA2.get()) fx->Play();
}

// Works from the stored waits, not the fields, so it does not need Start to have run. A stored 300
// s with 120 s away leaves 180; with 400 s away it leaves 0. The result is stored, so a second
// call with the same absence would take it off twice.
void baoxiang::GetTime(float offlineSeconds) {
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
    ChesetAdTime =
        std::clamp(eng::PlayerPrefs::GetFloat(G::CHESET_AD_TIME, 0.0f) - offlineSeconds, 0.0f, kMax);
    DiamondAdTime =
        std::clamp(eng::PlayerPrefs::GetFloat(G::DIAMOND_AD_TIME, 0.0f) - offlineSeconds, 0.0f, kMax);
    ShowCountdown(ChesetAdTimeText, ChesetAdTime > 0.0f);
    ShowCountdown(DiamondAdTimeText, DiamondAdTime > 0.0f);
    eng::PlayerPrefs::SetFloat(G::CHESET_AD_TIME, ChesetAdTime);
    eng::PlayerPrefs::SetFloat(G::DIAMOND_AD_TIME, DiamondAdTime);
}

// ---- a card slot of the opening view ----

void zhanshi::Update() {
    const ::baoxiang* panel = baoxiang.get();
    // A slot changes just while its number is up: slot 2 follows the panel at count 2 and keeps
    // its last face once the count is 3.
    if (!panel || panel->cishu1 != biaoqian) return;
    carType = panel->aa;
    cardID = panel->aa2;
    auto show = [this](std::size_t i, bool active) {
        if (i < UI.size())
            if (eng::GameObject* object = UI[i].get()) object->SetActive(active);
    };
    eng::Text* count = count_Text.get();
    if (carType == 0) {
        if (count) count->gameObject()->SetActive(false);
        for (std::size_t i = 0; i < UI.size(); ++i) show(i, i == 12);
    }
    // Kinds 1 and up first turn to the card back. Kind 1 stays there, while higher kinds go on to
    // the next block and show their card instead.
    if (carType >= 1) {
        for (std::size_t i = 0; i <= 12; ++i) show(i, false);
        show(13, true);
        if (carType == 1 && count) count->gameObject()->SetActive(false);
    }
    // Higher kinds are treated as 2. One picture remains: card 7 leaves UI[7] on and the rest off,
    // the back included. An index outside the list leaves all of them off.
    if (carType >= 2) {
        carType = 2;
        for (std::size_t i = 0; i < UI.size(); ++i) show(i, static_cast<int>(i) == cardID);
    }
}
