/*
 * Shows the managers' levels and cards and upgrades them, with DirectorMgr as the source of truth.
 * The arrays hold copies indexed by manager id from 1; ReadService refills them, and shuju also
 * writes them to the preferences, wakes the figures and redraws the pop-ups. dakai and
 * OpenCardPanel record the opened id in a, which shengji then upgrades, either at once or through
 * the diamond dialog; both paths meet in AfterUpgrade, which refreshes the other panels and the
 * red dot.
 */
#include "head_factory_screens/jingli_uisj.h"

#include <algorithm>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/jingli.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/audio/audio_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/director_puw.h"
#include "screens/resources_tips.h"
#include "screens/upgrade_panel.h"

void jingliUISJ::Start() {
    // Read before the loop, whose Init calls hand the pop-ups their levels.
    ReadService();
    for (int i = 1; i <= kManagers; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (DirectorPUW* popUp = jingli[n].get()) popUp->Init(LV[n], i);
        if (eng::GameObject* figure = jingli3[n].get())
            if (auto* manager = figure->GetComponent<::jingli>()) manager->idTag = i;
    }
    eng::Ref<jingliUISJ> self(this);
    if (DirectorMgr* directors = DirectorMgr::Instance())
        directors->AddCardCallback.Add(this, [self] {
            if (jingliUISJ* view = self.get()) view->UpdateDirectorCardDate();
        });
    if (RedDotMgr* dots = RedDotMgr::Instance())
        dots->AddRedDotCallBack(RedDotTag::DirectorUpgrade, [self] {
            const jingliUISJ* view = self.get();
            return view && view->IsCanUpgradeDirector();
        });
    shuju();
    // Comes after the registration above, so this update can already ask IsCanUpgradeDirector.
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
}

void jingliUISJ::Update() {
    if (!eng::Input::GetKeyUp(eng::KeyCode::L)) return;
    eng::Log::Info("addCard");
    if (DirectorMgr* directors = DirectorMgr::Instance())
        for (int i = 1; i <= kManagers; ++i) directors->AddDirectorCards(i, 1.0f, "");
    ReadService();
    shuju();
}

// Without the service, levels and card counts read as 0.
void jingliUISJ::ReadService() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    for (int i = 1; i <= kManagers; ++i) {
        const auto n = static_cast<std::size_t>(i);
        LV[n] = directors ? directors->GetDiretorLevel(i) : 0;
        pai[n] = directors ? directors->GetDiretorCardCount(i) : 0;
    }
}

void jingliUISJ::shuju() {
    ReadService();
    for (int i = 1; i <= kManagers; ++i) {
        const auto n = static_cast<std::size_t>(i);
        eng::PlayerPrefs::SetInt(LevelKey(i), LV[n]);
        eng::PlayerPrefs::SetInt(CardKey(i), pai[n]);
    }
    // Figures are switched on here and not off again; level 0 leaves a figure as the scene has it.
    for (int i = 0; i <= kManagers; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (eng::GameObject* figure = jingli3[n].get())
            if (LV[n] > 0) figure->SetActive(true);
    }
    const DirectorMgr* directors = DirectorMgr::Instance();
    // Managers may share one pop-up: it shows the manager opened last.
    const DirectorPUW* current = ValidId(a) ? jingli[static_cast<std::size_t>(a)].get() : nullptr;
    for (int i = 1; i <= kManagers; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // If managers 2 and 5 share a pop-up and 5 was opened last, 2 is skipped and 5 drawn; with
        // no valid a, all are drawn in id order and the last one stays.
        if (DirectorPUW* popUp = jingli[n].get(); popUp && (popUp != current || i == a))
            popUp->UpdateLvShow(LV[n], i);
        Price0[n] = directors ? directors->GetDirectorCardNeedCount(i) : 0;
    }
}

void jingliUISJ::dakai(int id) {
    if (!ValidId(id)) return;
    if (DirectorPUW* popUp = jingli[static_cast<std::size_t>(id)].get()) {
        popUp->UpdateCardStatus(id);
        popUp->gameObject()->SetActive(true);
    }
    // Set before shuju, which uses it to choose whose level a shared pop-up shows.
    a = id;
    shuju();
}

void jingliUISJ::OpenCardPanel(int id) {
    if (!ValidId(id)) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    if (DirectorPUW* popUp = jingli[static_cast<std::size_t>(id)].get()) {
        popUp->UpdateCardStatus(id);
        popUp->ShowPanel();
    }
    a = id;
    shuju();
}

void jingliUISJ::shengji() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    DirectorMgr* directors = DirectorMgr::Instance();
    MainMgr* main = MainMgr::Instance();
    // Copied, because the dialog's callback may run after another manager was opened and a has
    // changed.
    const int id = a;
    if (!ValidId(id) || !directors || !main || directors->IsMaxLv(id)) return;
    const int coins = directors->GetDirectorCoinNeedCount(id);
    const int cards = directors->GetDiretorCardCount(id);
    const int need = directors->GetDirectorCardNeedCount(id);
    // The balance can exceed an int; saturating keeps it large instead of wrapping below the
    // price.
    const int held = eng::SaturateToInt(main->Coin());
    if (cards >= need && held >= coins) {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
        // Cards, coins and the level in one save.
        if (!directors->UpgradeDirector(id)) return;
        AfterUpgrade(id);
        return;
    }
    // Needing 10 cards and 500 coins with 6 and 800 held lists 4 cards and no coins; the parts
    // used below are then 6 cards and 500 coins.
    std::vector<ResourcesUsed> missing;
    if (cards < need)
        missing.emplace_back(directors->GetDirectorQuality(id) == DQuality::Epic ? ResourcesType::EpicCard
                                                                                 : ResourcesType::RareCard,
                             need - cards);
    if (held < coins) missing.emplace_back(ResourcesType::Coin, coins - held);
    ResourcesTips* tips = ResourcesTips::Current();
    if (!tips) return;
    // The player's own part is what was held at the tap, up to the need; the diamonds pay the rest.
    const int cardsUsed = std::clamp(cards, 0, std::max(0, need));
    const int coinsUsed = std::clamp(held, 0, std::max(0, coins));
    eng::Ref<jingliUISJ> self(this);
    tips->ShowTips(
        [self, id, cardsUsed, coinsUsed] {
            if (jingliUISJ* view = self.get()) view->CompleteWithDiamonds(id, cardsUsed, coinsUsed);
        },
        ResourcesType::Diamond, kNotEnough, missing);
}

void jingliUISJ::CompleteWithDiamonds(int id, int cardsUsed, int coinsUsed) {
    DirectorMgr* directors = DirectorMgr::Instance();
    if (!directors) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    // Passes on the split fixed at the tap, the one the dialog's shortfall was worked out from,
    // even if cards have arrived since.
    if (!directors->UpgradeDirectorCoveringShortfall(id, cardsUsed, coinsUsed)) return;
    AfterUpgrade(id);
}

void jingliUISJ::AfterUpgrade(int id) {
    // Comes first, so that LV already holds the new level for the analytics message below.
    shuju();
    if (DirectorPUW* popUp = jingli[static_cast<std::size_t>(id)].get()) popUp->UpgradeShow();
    if (UpgradePanel* upgrade = UpgradePanel::Instance()) upgrade->UpdateManager(id);
    if (BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance()) ctrl->UpdatePanelMsgs();
    SDKLog::SendMsgs("Managers", 0, id, LV[static_cast<std::size_t>(id)]);
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
}

// Refreshes the copies and the dot alone; preferences and pop-ups wait for the next shuju.
void jingliUISJ::UpdateDirectorCardDate() {
    ReadService();
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
}

bool jingliUISJ::IsCanUpgradeDirector() const {
    const DirectorMgr* directors = DirectorMgr::Instance();
    if (!directors) return false;
    for (int i = 1; i <= kManagers; ++i)
        if (directors->IsCanUpgrade(i)) return true;
    return false;
}

// One upgradable manager in the list leaves the scroll position alone; with none, or without the
// service, the content goes back to zero.
void jingliUISJ::CheckCardAndChangeTrans() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    for (const eng::Ref<DirectorPUW>& ref : jingli2)
        if (const DirectorPUW* popUp = ref.get())
            if (directors && directors->IsCanUpgrade(popUp->curIDTag)) return;
    if (eng::Transform* content = scrollContentTrans.get()) content->SetPosition(eng::Vector3::zero);
}
