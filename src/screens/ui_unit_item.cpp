/*
 * Shows one unit's row and sells its next level, for money or for a watched ad. UpdateMsg copies
 * the view message, fills the widgets and then settles affordability and the ad offer, in that
 * order, because the offer reads the affordability. Both ways of buying end in UpgradeLevel, which
 * asks BUpgradeCtrl for the level; the paid one runs it inside MainMgr::PayFor. Offers are
 * remembered per unit id in idAdsDic, since a row can be refilled with another unit. Changes of
 * money re-check the price without a refill.
 */
#include "screens/ui_unit_item.h"

#include <fmt/format.h>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "framework/boot/progress_animation.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "screens/upgrade_auto.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

// The income multiplier of milestone k: none below the first, the list's last entry past its end.
float MilestoneMultiplier(const UnitViewMsg& data, int& milestone) {
    // Integer division counts the milestones passed: with mutiplysCount 25, level 60 gives
    // milestone 2 and reads index 1, while level 24 gives 0 and so x1. A count of 0 is caught
    // before the division.
    milestone = data.mutiplysCount != 0 ? data.curLv / data.mutiplysCount : 0;
    if (milestone <= 0 || data.mutiplys.empty()) return 1.0f;
    const auto index = static_cast<std::size_t>(milestone - 1);
    return index < data.mutiplys.size() ? data.mutiplys[index] : data.mutiplys.back();
}

// The manager whose level lifts the unit's cap: the one its limit row names. The limit row's own id is no
// manager id (row 2 names manager 4); without a row, the id is all there is.
int LimitingManager(int limitId) {
    const GameData* root = DataMgr::gd();
    const UnitUpgradeLimit* limit =
        root && limitId > 0 ? root->idUnitUpgradeLimitDict.Find(limitId) : nullptr;
    return limit ? limit->managerId : limitId;
}

}  // namespace

void UIUnitItem::Start() {
    eng::Ref<UIUnitItem> self = this;
    if (eng::Button* button = btnUpgrade.get())
        button->onClick.AddListener([self] {
            if (UIUnitItem* row = self.get()) row->UpgradeBtnOnClick();
        });
    if (eng::Button* button = btnAdUpgrade.get())
        button->onClick.AddListener([self] {
            if (UIUnitItem* row = self.get()) row->AdUpgradeBtnOnClick();
        });
    if (eng::Button* button = btnMax.get())
        button->onClick.AddListener([] {
            if (UpgradePanel* panel = UpgradePanel::Instance()) panel->UnitItemMaxLv();
        });
    if (eng::Button* button = managerLimitBtn.get())
        button->onClick.AddListener([self] {
            if (UIUnitItem* row = self.get()) row->UpgradeLimitBtnOnClick();
        });
    // The wallet can change without a refill of the row, so the price check hangs on the money
    // itself. The callback holds a Ref and tests it, as the row may be gone when money changes.
    if (MainMgr* main = MainMgr::Instance())
        main->AttachResChangeCallback(ResourcesType::Money, this, [self] {
            if (UIUnitItem* row = self.get()) row->OnMoneyChanged();
        });
}

void UIUnitItem::UpdateMsg(const UnitViewMsg& data) {
    // Has to be worked out before the new message is stored; afterwards the ids would match every
    // time and a row refilled with another unit would animate its bar.
    const bool same = m_cCacheMsg && m_cCacheMsg->id == data.id;
    m_cCacheMsg = data;

    if (eng::Image* icon = imgHeadIcon.get()) icon->SetSprite(data.headIcon);
    SetText(txtUnitName, data.name);
    SetText(txtUnitTips, data.dec);
    Show(btnManager, false);
    Show(managerLock, false);
    Show(txtMLTips, false);
    Show(progressTip, false);

    Show(unlockStatus, data.curLv >= 0);
    m_bIsMaxLv = data.curLv >= data.maxLv;
    Show(btnMax, m_bIsMaxLv);

    SetText(txtUnlockCost, MathUtilLite::FormatNum(data.unlockCost));
    SetText(txtUpgradeCost, MathUtilLite::FormatNum(data.upgradeCost));

    if (data.mutiplysCount == 0 || m_bIsMaxLv) {
        SetText(txtCurLv, fmt::format("{}/{}", data.curLv, data.maxLv));
    } else {
        // The second number is the next milestone: with mutiplysCount 25, level 60 gives 25 * (2 +
        // 1) and shows 60/75. Exactly on a milestone it already aims at the following one, so
        // level 50 shows 50/75.
        SetText(txtCurLv,
                fmt::format("{}/{}", data.curLv, data.mutiplysCount * (data.curLv / data.mutiplysCount + 1)));
    }

    if (ProgressAnimation* bar = progressAnimation.get()) {
        eng::Image* fill = bar->progressImg.get();
        const bool differs = fill && fill->fillAmount() != data.progress;
        // The bar glides only for the same unit moving to a new, non-zero value. A return to 0
        // after a milestone, or another unit in the row, is set at once, after stopping an
        // animation that would otherwise keep moving the fill.
        if (data.progress != 0.0f && same && differs) {
            bar->ShowAnimation(data.progress, 0.3f);
        } else {
            bar->StopAnimation();
            if (fill) fill->SetFillAmount(data.progress);
            bar->HideFx();
        }
    }

    SetText(txtCurValue, data.strShowValue);
    UpdateCostStatus();

    canUpgrade = data.canUpgrade;
    limitManagerId = LimitingManager(data.limitId);
    effectId = data.effectId;
    Show(needPowerTip, !canUpgrade);
    Show(managerLimitBtn, !canUpgrade);
    SetText(managerLimitTip, "Upgrade\n Manager");

    // Below the maximum and within the manager's cap the upgrade button shows; otherwise btnMax,
    // managerLimitBtn or both are on show.
    const bool buyable = !m_bIsMaxLv && canUpgrade;
    Show(btnUpgrade, buyable);
    if (!buyable && btnAdUpgrade) {
        StopAllCoroutines();
        Show(btnAdUpgrade, false);
    }
    SetText(txtNeedPower, fmt::format("Need {} lv {}", data.needCardName, data.limitLv));

    int milestone = 0;
    // Stored even when the optional tip widgets are absent, so mutiply is valid on such rows too.
    mutiply = MilestoneMultiplier(data, milestone);
    if (progressTip && txtMutiply && !data.mutiplys.empty()) {
        Show(progressTip, milestone > 0);
        SetText(txtMutiply, fmt::format("x{}", mutiply));
    }

    unitType = data.unitType;

    if (eng::Image* background = imgHeadBg.get(); background && data.usePurpleBg) {
        const std::string atlas = "UnitSprites" + std::to_string(DataMgr::CurrentWorldId());
        if (auto sprites = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, atlas, false))
            if (const eng::Sprite* purple = sprites->GetSprite("office_purpleBg"))
                background->SetSprite(purple);
    }

    // Stays last: it reads m_bIsCostStatus and whether btnUpgrade is active, and both are settled
    // above.
    UpdateAdsStatus();
}

eng::Image* UIUnitItem::UpgradeButtonImage() {
    if (!imgUpgradeBtnBg)
        if (eng::Button* button = btnUpgrade.get()) imgUpgradeBtnBg = button->GetComponent<eng::Image>();
    return imgUpgradeBtnBg.get();
}

void UIUnitItem::UpdateCostStatus() {
    MainMgr* main = MainMgr::Instance();
    const float cost = m_cCacheMsg ? m_cCacheMsg->upgradeCost : 0.0f;
    m_bIsCostStatus = main && main->IsEnoughResouce(cost, ResourcesType::Money);
    UpgradePanel* panel = UpgradePanel::Instance();
    // Only the look changes. The button stays clickable without enough money, because such a tap
    // can still lead to the free level in UpgradeBtnOnClick.
    if (eng::Image* image = UpgradeButtonImage(); image && panel)
        image->SetMaterial(m_bIsCostStatus ? panel->materflash : panel->materGray);
}

void UIUnitItem::OnMoneyChanged() {
    UpdateCostStatus();
    // Money that covers the price again makes a showing offer pointless, so UpdateAdsStatus gets
    // the chance to withdraw it. While money is still short, an open offer is left to its
    // countdown.
    if (!m_bIsCostStatus || !m_cCacheMsg) return;
    auto offer = idAdsDic.find(m_cCacheMsg->id);
    if (offer != idAdsDic.end() && offer->second) UpdateAdsStatus();
}

void UIUnitItem::UpgradeBtnOnClick() {
    if (m_bIsMaxLv || !m_cCacheMsg) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    if (m_bIsCostStatus) {
        if (!canUpgrade) {
            if (DirectorMgr* directors = DirectorMgr::Instance())
                directors->ShowDirectorPanel(limitManagerId);
            return;
        }
        // The money goes only for a level the controller raised; the level and the payment are saved at once.
        const bool wasClicked = m_bIsClickUpgrade;
        MainMgr::LedgerSource source("unit_upgrade");
        // The click flag goes up before UpgradeLevel because the row is refreshed during that
        // call, and UpdateAdsStatus needs the flag to open an offer. If nothing was bought, the
        // earlier value is put back.
        const bool bought = main->PayFor(m_cCacheMsg->upgradeCost, ResourcesType::Money, "", [this] {
            m_bIsClickUpgrade = true;
            return UpgradeLevel();
        });
        if (!bought) {
            m_bIsClickUpgrade = wasClicked;
            return;
        }
        // The row was refreshed before the money was taken: its price and offer follow the wallet now.
        UpdateCostStatus();
        UpdateAdsStatus();
        return;
    }
    UpgradePanel* panel = UpgradePanel::Instance();
    eng::Button* free = btnAdUpgrade.get();
    // Reached only when money is short. Invoking the free button's own onClick runs the same
    // listener as a real tap, and the active check keeps a hidden offer from being used.
    if (panel && panel->AdsBtnAutoClick() && free && free->gameObject()->activeSelf()) free->onClick.Invoke();
}

bool UIUnitItem::UpgradeLevel() {
    if (!m_cCacheMsg) return false;
    // The star starts its flight at the button, or at the row when no button is wired. No star
    // flies when the controller refuses the level.
    const eng::Vector3 from = btnUpgrade ? btnUpgrade->transform()->position() : transform()->position();
    if (!BUpgradeCtrl::Instance()->UpgradeUnit(m_cCacheMsg->id)) return false;
    if (MainMgr* main = MainMgr::Instance()) main->UpdateAddStarSum(from, 0.0f);
    return true;
}

void UIUnitItem::AdUpgradeBtnOnClick() {
    if (m_bIsMaxLv) return;
    if (!canUpgrade) {
        if (DirectorMgr* directors = DirectorMgr::Instance()) directors->ShowDirectorPanel(limitManagerId);
        return;
    }
    // Releases a held upgrade button before the ad, so that the repeat does not go on buying
    // behind it.
    if (eng::Button* button = btnUpgrade.get())
        if (UpgradeAuto* hold = button->GetComponent<UpgradeAuto>()) hold->mouseDown = false;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<UIUnitItem> self = this;
    main->PlayRewardAd(
        "AD_Upgrade_Unit",
        [self] {
            UIUnitItem* row = self.get();
            if (!row) return;
            if (UpgradePanel* panel = UpgradePanel::Instance()) panel->LookAdsOver();
            // A free level is a grant: it reaches the device at once.
            if (row->UpgradeLevel())
                if (MainMgr* scene = MainMgr::Instance()) scene->SaveNow();
        },
        true);
}

void UIUnitItem::UpgradeLimitBtnOnClick() {
    if (canUpgrade) return;
    if (DirectorMgr* directors = DirectorMgr::Instance()) directors->ShowDirectorPanel(limitManagerId);
}

// Opens, keeps or withdraws the free-level offer for the current unit. With 150 coins and a price
// of 100, a purchase leaves 50; if the next level costs 120, the click flag is set and money is
// short, so the offer may open. As soon as the price is covered, the entry turns false. During a
// guide, or with the upgrade button hidden, nothing is changed.
void UIUnitItem::UpdateAdsStatus() {
    const MainMgr* main = MainMgr::Instance();
    if ((main && main->IsHasGuide()) || !m_bIAdsBtnStatus || !m_cCacheMsg) return;
    if (!btnUpgrade || !btnUpgrade->gameObject()->activeSelf()) return;
    const int id = m_cCacheMsg->id;
    const UpgradePanel* panel = UpgradePanel::Instance();
    if (m_bIsClickUpgrade && panel && panel->IsCanAdsUpgrade() && !m_bIsCostStatus) idAdsDic[id] = true;
    if (m_bIsCostStatus) idAdsDic[id] = false;

    auto offer = idAdsDic.find(id);
    if (offer == idAdsDic.end()) {
        // This unit has no offer on record, so a countdown still running belongs to a unit shown
        // here earlier.
        StopAllCoroutines();
        Show(btnAdUpgrade, false);
        return;
    }
    Show(btnAdUpgrade, offer->second);
    if (offer->second && gameObject()->activeInHierarchy()) StartCoroutine(kOfferRoutine, OfferRoutine(id));
}

// The id is passed in rather than read after the wait: the row may show another unit by then, and
// the entry to clear is that of the unit whose offer was opened.
eng::Routine UIUnitItem::OfferRoutine(int id) {
    co_await eng::WaitSeconds(kOfferSeconds);
    Show(btnAdUpgrade, false);
    idAdsDic[id] = false;
}

void UIUnitItem::ClearAdsStatus() {
    for (auto& [id, showing] : idAdsDic) showing = false;
    // Lowered before UpdateAdsStatus runs; with the flag still up, that call could open the offer
    // again at once.
    m_bIsClickUpgrade = false;
    UpdateAdsStatus();
}
