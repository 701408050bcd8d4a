/*
 * Drives the managers screen from its first opening to a finished level-up. Start subscribes to
 * card, coin and diamond changes before a card exists; ShowPanel builds the cards once, then
 * refreshes and shows them. OpenCardPanel records the manager in selectedTag, which
 * UpgradeDirector reads at the tap. From there the upgrade is paid at once, sent to the shop,
 * pointed to the event screen, or offered for diamonds, in which case a copy of the tap's figures
 * goes on to CompleteWithDiamonds. Both paying ways end in AfterUpgrade.
 */
#include "screens/director_panel.h"

#include <algorithm>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/culture.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/director_tables.h"
#include "framework/config/game_data.h"
#include "framework/config/language_text_data.h"
#include "framework/config/res_data.h"
#include "framework/locale/language_manager.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/limited_activity_mgr.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/director_card.h"
#include "screens/director_puw.h"
#include "screens/resources_tips.h"
#include "screens/shop_plane.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

namespace {

using screens::Show;
using screens::Shows;

struct TabTexts {
    const char* title;
    const char* description;
};
// Indexed by tab tag minus one, so the order here has to match tags 1 to 3 in UpdateTitleStatus.
constexpr TabTexts kTabs[] = {
    {"PRODUCTION MANAGERS",
     "Production Managers boost machines income permanently. Collect cards from chests to increase their "
     "level."},
    {"SALES MANAGERS",
     "Sales Managers boost the whole factory permanently. Collect Sales Managers from Epic Chest."},
    {"SUPER MANAGERS", "Join & complete Events to win Super Managers."},
};

void PlayTap() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
}

void PlayUnlock() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

const GameData* Tables() {
    return DataMgr::gd();
}

// Stops at the first manager that can level up. No rows, or rows without managers, give false.
bool AnyCanUpgrade(const DirectorMgr& directors, const std::vector<DirectorUIConfig>& rows) {
    for (const DirectorUIConfig& row : rows)
        for (int id : row.lstDirector)
            if (directors.IsCanUpgrade(id)) return true;
    return false;
}

void JumpToShop(ShopGetType section) {
    if (ShopPlane* shop = ShopPlane::instance.get()) shop->JumpToShopPlane(section, ShopManagerType::None, 0);
}

}  // namespace

bool DirectorPanel::IsShow() const {
    return Shows(panelRoot);
}

void DirectorPanel::Start() {
    if (DirectorPUW* popUp = popUpCard.get())
        eng::BindClick(popUp->btnUpgrade, this, &DirectorPanel::UpgradeDirector);
    // The callbacks run long after Start returns, so they hold a Ref and check it on every run
    // instead of using a bare this.
    eng::Ref<DirectorPanel> self(this);
    auto status = [self] {
        if (DirectorPanel* owner = self.get()) owner->UpdateDirectorStatus();
    };
    auto res = [self] {
        if (DirectorPanel* owner = self.get()) owner->UpdateRes();
    };
    if (DirectorMgr* directors = DirectorMgr::Instance()) directors->AddCardCallback.Add(this, status);
    if (MainMgr* main = MainMgr::Instance()) {
        // A coin change redoes the badges, the cells and the shown amounts; a diamond change
        // redoes only the amounts.
        main->AttachResChangeCallback(ResourcesType::Coin, this, status);
        main->AttachResChangeCallback(ResourcesType::Coin, this, res);
        main->AttachResChangeCallback(ResourcesType::Diamond, this, res);
    }
    if (RedDotMgr* dots = RedDotMgr::Instance()) {
        // The check does more than answer: it also sets the three tab badges, so they follow
        // whenever this red dot is evaluated. The update right after it asks for a first state
        // without waiting for a card or coin change.
        dots->AddRedDotCallBack(RedDotTag::DirectorUpgrade, [self] {
            DirectorPanel* owner = self.get();
            return owner && owner->IsCanUpgradeDirector();
        });
        dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
    }
}

// ---- building, opening, closing ----

void DirectorPanel::InitValue() {
    m_bIsInit = true;
    eng::BindClick(btnClose, this, &DirectorPanel::ClosePanel);
    eng::BindClick(btnWorkshop, this, &DirectorPanel::OnClickWorkshop);
    eng::BindClick(btnSales, this, &DirectorPanel::OnClickSales);
    eng::BindClick(btnSuper, this, &DirectorPanel::OnClickSuper);
    eng::BindClick(btnHireManagers, this, &DirectorPanel::OnClickHireManagers);
    Show(panelRoot, true);
    if (const GameData* tables = Tables()) {
        AddCards(tables->workshopUIConfigs, srrWorkshopStatus);
        AddCards(tables->salesUIConfigs, srrSalesStatus);
        AddCards(tables->superUIConfigs, srrSuperStatus);
    }
    // The scene's own card has served its purpose once the tabs are filled. The root ends hidden,
    // so whoever calls InitValue must show it afterwards, as ShowPanel does.
    Show(cardPrefab, false);
    Show(panelRoot, false);
}

// Adds one card per row to the tab's content. Without a template or content, each row is logged
// and skipped, and the tab stays empty. The cards of all three tabs land in the same m_lstCards,
// so one UpdateMsg reaches them all.
void DirectorPanel::AddCards(const std::vector<DirectorUIConfig>& rows,
                             const eng::Ref<eng::ScrollRect>& view) {
    eng::ScrollRect* scroll = view.get();
    eng::Transform* content = scroll && scroll->content() ? scroll->content() : nullptr;
    int index = 0;
    for (const DirectorUIConfig& row : rows) {
        eng::GameObject* made = cardTemplate && content ? eng::Instantiate(cardTemplate, content) : nullptr;
        DirectorCard* card = made ? made->GetComponent<DirectorCard>() : nullptr;
        if (!card) {
            eng::Log::Format(eng::LogLevel::Error, "DirectorPanel: no group card for row {}", row.id);
            continue;
        }
        // The number advances only for cards that were made, which keeps the names without gaps:
        // if the second of three rows fails, the tab holds DirectorCard0 and DirectorCard1. It
        // starts again at 0 in each tab.
        made->SetName("DirectorCard" + std::to_string(index++));
        made->SetActive(true);
        card->InitCard(row);
        m_lstCards.push_back(card);
    }
}

void DirectorPanel::ShowPanel() {
    // Must come before the root is shown, because building ends by hiding it.
    if (!m_bIsInit) InitValue();
    UpdateRes();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    Show(panelRoot, true);
    transform()->SetAsLastSibling();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    // Changes that arrived while the screen was hidden did not reach the cells (see
    // UpdateDirectorStatus), so they are caught up here.
    UpdateMsg();
    UpdateTitleStatus(1);
}

void DirectorPanel::ClosePanel() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    Show(panelRoot, false);
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

void DirectorPanel::OpenCardPanel(int id) {
    PlayTap();
    if (DirectorPUW* popUp = popUpCard.get()) {
        // Filled before it is shown, so the pop-up doesn't appear with the previous manager's
        // data.
        popUp->UpdateCardStatus(id);
        popUp->ShowPanel();
    }
    // UpgradeDirector has no parameter and works on this id, so opening the pop-up without setting
    // it would level up the manager selected before.
    selectedTag = id;
    UpdateMsg();
}

void DirectorPanel::OnClickHireManagers() {
    // The shop is not a pop-up of the screen: the flag and the camera lock go with the screen.
    ClosePanel();
    JumpToShop(ShopGetType::Chest);
}

// ---- refreshing ----

void DirectorPanel::UpdateMsg() {
    for (const eng::Ref<DirectorCard>& entry : m_lstCards)
        if (DirectorCard* card = entry.get()) card->UpdateMsg();
    if (DirectorPUW* popUp = popUpCard.get()) popUp->UpdateLvShow();
}

void DirectorPanel::UpdateRes() {
    const MainMgr* main = MainMgr::Instance();
    if (!main) return;
    if (eng::Text* coins = txtCoin.get()) coins->SetText(eng::FormatFloat(main->Coin()));
    if (eng::Text* diamonds = txtDiamond.get()) diamonds->SetText(eng::FormatFloat(main->Diamond()));
}

void DirectorPanel::UpdateDirectorStatus() {
    // The badge is refreshed even while the screen is closed, since it sits on the button that
    // opens it. The cells can wait for ShowPanel.
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
    if (IsShow()) UpdateMsg();
}

bool DirectorPanel::IsCanUpgradeDirector() {
    const GameData* tables = Tables();
    const DirectorMgr* directors = DirectorMgr::Instance();
    if (!tables || !directors) return false;
    // All three tabs are worked out before the results are combined. Joining the calls with ||
    // would stop at the first true and leave the later tab badges stale.
    const bool workshop = AnyCanUpgrade(*directors, tables->workshopUIConfigs);
    const bool sales = AnyCanUpgrade(*directors, tables->salesUIConfigs);
    const bool super = AnyCanUpgrade(*directors, tables->superUIConfigs);
    Show(normalRedDot, workshop);
    Show(salesRedDot, sales);
    Show(superRedDot, super);
    return workshop || sales || super;
}

void DirectorPanel::UpdateTitleStatus(int tag) {
    // Only the texts fall back to Production; the views and heads below compare the tag itself, so
    // callers should pass 1 to 3.
    const TabTexts& texts = kTabs[tag >= 1 && tag <= 3 ? tag - 1 : 0];
    if (eng::Text* title = txtTitle.get()) title->SetText(texts.title);
    if (eng::Text* description = txtDec.get()) description->SetText(texts.description);
    const GameData* tables = Tables();
    Show(btnWorkshop, tag != 1);
    // The button of the open tab is hidden, and so is that of a Sales or Super tab without
    // configuration rows. Missing tables count as no rows.
    Show(btnSales, tag != 2 && tables && !tables->salesUIConfigs.empty());
    Show(btnSuper, tag != 3 && tables && !tables->superUIConfigs.empty());
    Show(srrWorkshopStatus, tag == 1);
    Show(srrSalesStatus, tag == 2);
    Show(srrSuperStatus, tag == 3);
    Show(imgHeadWorkshop, tag == 1);
    Show(imgHeadSales, tag == 2);
    Show(imgHeadSuper, tag == 3);
}

void DirectorPanel::OnClickWorkshop() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(1);
}

void DirectorPanel::OnClickSales() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(2);
}

void DirectorPanel::OnClickSuper() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(3);
}

// ---- special managers ----

bool DirectorPanel::IsSpecialDirector(int id) {
    return (id >= 201 && id <= 206) || (id >= 1001 && id <= 1006);
}

std::string DirectorPanel::SpecialDirectorTip(int id) {
    return id >= 201 && id <= 205 ? kSpecialDirectorTip : "";
}

void DirectorPanel::SpecialDirectorSkip() {
    // Tested before anything is closed, so for another manager the pop-up and the screen stay as
    // they are.
    if (selectedTag < 201 || selectedTag > 205) return;
    if (DirectorPUW* popUp = popUpCard.get()) popUp->CloseBtnOnClick();
    if (IsShow()) ClosePanel();
    LimitedActivityMgr* activity = LimitedActivityMgr::Instance();
    if (LimitedActivityPanel* screen = activity ? activity->limitedActivityPanel.get() : nullptr)
        screen->ShowPanel();
}

// ---- the upgrade ----

void DirectorPanel::UpgradeDirector() {
    PlayTap();
    const int id = selectedTag;
    DirectorMgr* directors = DirectorMgr::Instance();
    MainMgr* main = MainMgr::Instance();
    if (!directors || !main || directors->IsMaxLv(id)) return;

    // The figures are read once and travel together, so the amounts asked for and the later
    // completion agree even if the balances change in between.
    UpgradeTap tap;
    tap.id = id;
    tap.curNeedCoin = directors->GetDirectorCoinNeedCount(id);
    tap.curCard = directors->GetDiretorCardCount(id);
    tap.curNeedCard = directors->GetDirectorCardNeedCount(id);
    // Saturated, so a balance too large for an int stays at the limit instead of overflowing. The
    // affordability test below asks MainMgr and does not use this cut value.
    tap.curCoin = eng::SaturateToInt(main->Coin());

    if (tap.curCard >= tap.curNeedCard &&
        main->IsEnoughResouce(static_cast<float>(tap.curNeedCoin), ResourcesType::Coin)) {
        PlayUnlock();
        // Cards, coins and the level in one save.
        if (!directors->UpgradeDirector(id)) return;
        AfterUpgrade(id);
        return;
    }

    if (!directors->IsCanUseDiamond()) {
        // Cards go first: when both cards and coins are short, the shop opens at the chests.
        SendToShop(tap.curCard < tap.curNeedCard);
        return;
    }

    const std::vector<ResourcesUsed> missing = Missing(tap);
    ResourcesTips* tips = ResourcesTips::Current();
    if (!tips) return;
    eng::Ref<DirectorPanel> self(this);
    if (IsSpecialDirector(id)) {
        tips->ShowTipsToSkip(
            [self] {
                if (DirectorPanel* owner = self.get()) owner->SpecialDirectorSkip();
            },
            ResourcesType::Diamond, SpecialDirectorTip(id), missing);
        return;
    }
    // Floored at zero, so a surplus isn't logged as a negative shortfall: 3 of 5 cards and 900 of
    // 500 coins give 2 and 0.
    const int missingCards = std::max(0, tap.curNeedCard - tap.curCard);
    const int missingCoins = std::max(0, tap.curNeedCoin - tap.curCoin);
    tips->SetLogMsg("经理", std::to_string(id), std::to_string(directors->GetDiretorLevel(id)),
                    std::to_string(missingCards), std::to_string(missingCoins));
    const LanguageTextData* keys = DataMgr::LT();
    tips->ShowTips(
        [self, tap] {
            if (DirectorPanel* owner = self.get()) owner->CompleteWithDiamonds(tap);
        },
        ResourcesType::Diamond, keys ? LanguageManager::Text(keys->uITextData.ResourceLackOfDiamond) : "",
        missing);
}

// Lists only what is short, cards before coins. With 3 of 5 cards and 900 of 500 coins, the result
// is a single entry of 2 cards. Without a DirectorMgr the quality can't be read and the cards
// count as rare.
std::vector<ResourcesUsed> DirectorPanel::Missing(const UpgradeTap& tap) const {
    std::vector<ResourcesUsed> missing;
    const DirectorMgr* directors = DirectorMgr::Instance();
    if (tap.curCard < tap.curNeedCard) {
        const bool epic = directors && directors->GetDirectorQuality(tap.id) == DQuality::Epic;
        missing.emplace_back(epic ? ResourcesType::EpicCard : ResourcesType::RareCard,
                             tap.curNeedCard - tap.curCard);
    }
    if (tap.curCoin < tap.curNeedCoin)
        missing.emplace_back(ResourcesType::Coin, tap.curNeedCoin - tap.curCoin);
    return missing;
}

void DirectorPanel::CompleteWithDiamonds(const UpgradeTap& tap) {
    DirectorMgr* directors = DirectorMgr::Instance();
    if (!directors) return;
    PlayUnlock();
    // The diamonds paid for what was missing at the tap; the player's own part is what was held then.
    const int cardsUsed = std::clamp(tap.curCard, 0, std::max(0, tap.curNeedCard));
    // With 900 coins held and 500 needed, 500 are used; with 200 held, 200 are used and the other
    // 300 are the shortfall. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int coinsUsed = std::clamp(tap.curCoin, 0, std::max(0, tap.curNeedCoin));
    if (!directors->UpgradeDirectorCoveringShortfall(tap.id, cardsUsed, coinsUsed)) return;
    AfterUpgrade(tap.id);
}

// Call only after the level-up succeeded: the cells, the pop-up and the logged level are all read
// from the state as it is now.
void DirectorPanel::AfterUpgrade(int id) {
    UpdateMsg();
    if (DirectorPUW* popUp = popUpCard.get()) popUp->UpgradeShow();
    if (UpgradePanel* upgrade = UpgradePanel::Instance()) upgrade->UpdateManager(id);
    if (BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance()) ctrl->UpdatePanelMsgs();
    if (const DirectorMgr* directors = DirectorMgr::Instance())
        SDKLog::SendMsgs("Managers", 0, id, directors->GetDiretorLevel(id));
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::DirectorUpgrade);
}

void DirectorPanel::SendToShop(bool shortOfCards) {
    // The pop-up is closed first, whichever way it was opened, so it doesn't stay over the shop.
    if (DirectorPUW* popUp = popUpCard.get()) popUp->CloseBtnOnClick();
    // Opened from another screen, the pop-up came alone: that screen's flag and camera lock stay.
    if (IsShow()) ClosePanel();
    JumpToShop(shortOfCards ? ShopGetType::Chest : ShopGetType::Coin);
}
