/*
 * Fills one building row and turns a tap on its button into an upgrade. UpdateMsg caches the
 * message and pushes level, stars, progress and costs to the widgets; later currency changes run
 * only UpdateCostStatus against that cache. UpdateProgressStatus sets m_bIsFullProgress, from
 * which UpdateCostStatus derives m_bIsCostStatus, so progress has to be updated first. A tap needs
 * that last flag, then either pays through MainMgr::PayFor while BUpgradeCtrl raises the level, or
 * opens the tips for missing coins or electricity.
 */
#include "screens/ui_building_item.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/boot/progress_animation.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "screens/icons.h"
#include "screens/resources_tips.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"
#include "screens/widget_shows.h"

namespace {

using screens::Show;

constexpr float kFullTolerance = 1e-7f;
constexpr int kGeneratorBuilding = 71;
constexpr float kToGeneratorDelay = 0.5f;

// Without a MainMgr the answer is false, so any cost then counts as not affordable.
bool Enough(float cost, ResourcesType type) {
    MainMgr* main = MainMgr::Instance();
    return main && main->IsEnoughResouce(cost, type);
}

// The caller picks the text by a pointer to a UITextData field; the result is empty while the
// table or the language manager is absent.
std::string LanguageText(std::string UITextData::*key) {
    const LanguageTextData* table = DataMgr::LT();
    LanguageManager* language = LanguageManager::Instance();
    if (!table || !language) return {};
    return language->GetNewLanguage(table->uITextData.*key);
}

}  // namespace

// ---- TXTResItem ----

void TXTResItem::Start() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<TXTResItem> self = this;
    // Replays the cached type and value: the number stays the same, but whether the balance covers
    // it, and so its colour, may have changed.
    auto refresh = [self] {
        if (TXTResItem* line = self.get()) line->UpdateValue(line->curResType, line->curResValue);
    };
    main->AttachResChangeCallback(ResourcesType::Coin, this, refresh);
    main->AttachResChangeCallback(ResourcesType::Electricity, this, refresh);
}

void TXTResItem::UpdateValue(ResourcesType type, int value) {
    curResType = type;
    curResValue = value;
    if (eng::Text* text = txtValue.get()) {
        text->SetText(std::to_string(value));
        text->SetColor(Enough(static_cast<float>(value), type) ? tureColor : falseColor);
    }
    if (Icons* icons = resIcon.get()) icons->ShowIcon(type);
}

void TXTResItem::UpdateValue(ResourcesType type, const std::string& value, eng::Color color) {
    if (eng::Text* text = txtValue.get()) {
        text->SetText(value);
        text->SetColor(color);
    }
    if (Icons* icons = resIcon.get()) icons->ShowIcon(type);
}

// ---- UIBuildingItem ----

void UIBuildingItem::Start() {
    eng::Ref<UIBuildingItem> self = this;
    if (eng::Button* button = btnUpgrade.get())
        button->onClick.AddListener([self] {
            if (UIBuildingItem* row = self.get()) row->UpgradeBtnOnClick();
        });
    if (MainMgr* main = MainMgr::Instance()) {
        auto refresh = [self] {
            if (UIBuildingItem* row = self.get()) row->UpdateCostStatus();
        };
        main->AttachResChangeCallback(ResourcesType::Coin, this, refresh);
        main->AttachResChangeCallback(ResourcesType::Electricity, this, refresh);
        main->AttachResChangeCallback(ResourcesType::Star, this, refresh);
    }
}

void UIBuildingItem::UpdateMsg(const BuildingViewMsg& data) {
    // Asked while the row still holds its previous message, before the cache is replaced; the
    // answer decides whether the bar may animate to the new progress.
    const bool isSelf = CheckIsSelf(data);
    m_cCacheMsg = data;
    if (eng::Text* text = txtLv.get()) text->SetText("lv." + std::to_string(data.curLv));
    if (eng::Text* text = txtName.get()) text->SetText(data.name);
    Show(btnMax, data.isMaxLv);
    Show(btnUpgrade, !data.isMaxLv);
    UpdateStarCount();
    UpdateProgressStatus(data.progress, isSelf);
    UpdateCostStatus();
    ShowCostLines();
    const ResourcesType kinds[] = {ResourcesType::Coin, ResourcesType::Electricity,
                                   ResourcesType::Achievement};
    const int costs[] = {data.coinCost, data.electricCost, data.achievementCost};
    // The lines are matched by position, so lstResItems must be ordered coins, electricity,
    // achievement points; a shorter list is fine and entries after the third are ignored.
    for (std::size_t i = 0; i < lstResItems.size() && i < 3; ++i)
        if (TXTResItem* line = lstResItems[i].get()) line->UpdateValue(kinds[i], costs[i]);
}

void UIBuildingItem::ShowCostLines() {
    if (!m_cCacheMsg) return;
    const int costs[] = {m_cCacheMsg->coinCost, m_cCacheMsg->electricCost, m_cCacheMsg->achievementCost};
    // A line shows only for a cost above zero on a full bar: costs of 500, 0 and 20 show the first
    // and third lines, and at 80% progress none of them.
    for (std::size_t i = 0; i < lstResItems.size() && i < 3; ++i)
        Show(lstResItems[i], costs[i] > 0 && m_bIsFullProgress);
}

void UIBuildingItem::UpdateStarCount() {
    eng::Transform* row = stars.get();
    if (!row || !m_cCacheMsg) return;
    // Switches on the first lockStar children and switches off the rest of the first five: a
    // lockStar of 2 leaves children 0 and 1 active.
    for (std::size_t i = 0; i < row->childCount() && i < 5; ++i)
        row->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_cCacheMsg->lockStar);
}

void UIBuildingItem::UpdateProgressStatus(float progress, bool isSelf) {
    // Kept in the cache too, so a call that brings only a new progress value does not leave the
    // cached message behind.
    if (m_cCacheMsg) m_cCacheMsg->progress = progress;
    m_bIsFullProgress = MathUtilLite::IsEqualFloat(progress, 1.0f, kFullTolerance);

    if (ProgressAnimation* bar = progressAnimation.get()) {
        eng::Image* fill = bar->progressImg.get();
        const bool differs = fill && fill->fillAmount() != progress;
        // The bar glides only when CheckIsSelf held, the progress is not zero and the fill really
        // changes. Otherwise a running animation is stopped first, so that it cannot overwrite the
        // fill set directly after it.
        if (progress != 0.0f && isSelf && differs) {
            bar->ShowAnimation(progress, 0.3f);
        } else {
            bar->StopAnimation();
            if (fill) fill->SetFillAmount(progress);
            bar->HideFx();
        }
    }
    // Truncated rather than rounded, so 0.999 reads 99% and the label does not announce 100%
    // early.
    if (eng::Text* text = txtPercent.get())
        text->SetText(std::to_string(eng::TruncToInt(static_cast<double>(progress) * 100.0)) + "%");
    ShowCostLines();
    Show(imgLock, !m_bIsFullProgress);

    if (m_bIsFullProgress) {
        UpdateCostStatus();
        // The first full building of the installation asks for a rating, once.
        UserReviewPanel* review = UserReviewPanel::Instance();
        // The mark is stored before the panel opens, so later full bars skip the request. Without
        // a UserReviewPanel nothing is stored, and a later update can still ask.
        if (review && eng::PlayerPrefs::GetInt(SaveTags::UserReviewShowCount, 0) == 0) {
            eng::PlayerPrefs::SetInt(SaveTags::UserReviewShowCount, 1);
            review->ShowReviewPanel();
        }
    }
    Show(txtUpgrade, m_bIsFullProgress && m_cCacheMsg && !m_cCacheMsg->isMaxLv);
}

void UIBuildingItem::UpdateCostStatus() {
    MainMgr* main = MainMgr::Instance();
    const BuildingViewMsg msg = m_cCacheMsg.value_or(BuildingViewMsg{});
    const bool currencies = Enough(static_cast<float>(msg.coinCost), ResourcesType::Coin) &&
                            Enough(static_cast<float>(msg.electricCost), ResourcesType::Electricity) &&
                            Enough(static_cast<float>(msg.achievementCost), ResourcesType::Achievement);
    m_bIsStarStatus = main && main->Star() >= msg.lockStar;
    Show(needStar, !m_bIsStarStatus && m_bIsFullProgress && !msg.isMaxLv);
    // Currencies are left out on purpose of this flag's use: a row short of coins or electricity
    // must still accept the tap, because the tap is what opens the tips. They affect only the
    // button's material below.
    m_bIsCostStatus = m_bIsStarStatus && m_bIsFullProgress;
    UpgradePanel* panel = UpgradePanel::Instance();
    eng::Button* button = btnUpgrade.get();
    if (eng::Image* image = button ? button->GetComponent<eng::Image>() : nullptr; image && panel)
        image->SetMaterial(m_bIsCostStatus && currencies ? panel->materflash : panel->materGray);
}

// Coins are tested before electricity, so a row short of both opens the coin tips first. If only
// achievement points are short, the tap opens no tips.
void UIBuildingItem::UpgradeBtnOnClick() {
    if (!m_bIsCostStatus || !m_cCacheMsg) return;
    const BuildingViewMsg& msg = *m_cCacheMsg;
    const bool coins = Enough(static_cast<float>(msg.coinCost), ResourcesType::Coin);
    const bool power = Enough(static_cast<float>(msg.electricCost), ResourcesType::Electricity);
    const bool points = Enough(static_cast<float>(msg.achievementCost), ResourcesType::Achievement);
    if (coins && power && points)
        UpgradeLevel();
    else if (!coins)
        IsNotEnoughCoin();
    else if (!power)
        IsNotEnoughPower();
}

bool UIBuildingItem::UpgradeLevel() {
    MainMgr* main = MainMgr::Instance();
    if (!main || !m_cCacheMsg) return false;
    // Copies: the controller refreshes this row with the next level while it raises this one.
    const BuildingViewMsg msg = *m_cCacheMsg;
    // Read before the upgrade, which refreshes the row; a row without a button uses its own
    // position.
    const eng::Vector3 from = btnUpgrade ? btnUpgrade->transform()->position() : transform()->position();
    const auto electric = static_cast<float>(msg.electricCost);
    const auto points = static_cast<float>(msg.achievementCost);
    // All three currencies go only for a level the controller raised, in one save with it.
    MainMgr::LedgerSource source("building_upgrade");
    const bool raised = main->PayFor(static_cast<float>(msg.coinCost), ResourcesType::Coin, "", [&] {
        // Electricity and points are checked again before UpgradeBuilding, because nothing here
        // could take a raised level back. They are spent only after it succeeds, and returning
        // false reports to PayFor that no level was raised.
        if (!main->IsEnoughResouce(electric, ResourcesType::Electricity) ||
            !main->IsEnoughResouce(points, ResourcesType::Achievement))
            return false;
        if (!BUpgradeCtrl::Instance()->UpgradeBuilding(msg.id)) return false;
        if (electric > 0.0f) main->UseRescoure(electric, ResourcesType::Electricity, "");
        if (points > 0.0f) main->UseRescoure(points, ResourcesType::Achievement, "");
        return true;
    });
    if (raised) main->UpdateAddStarSum(from, 0.0f);
    return raised;
}

void UIBuildingItem::IsNotEnoughCoin() {
    MainMgr* main = MainMgr::Instance();
    ResourcesTips* tips = ResourcesTips::Current();
    if (!main || !tips || !m_cCacheMsg) return;
    const BuildingViewMsg& msg = *m_cCacheMsg;
    // Negative when coins are short: a balance of 300 against a cost of 500 gives -200, so 200 is
    // listed as needed and later credited. The balance is truncated first, so 499.8 counts as 499.
    // At zero or above nothing is listed and the callback returns without adding coins.
    const int missing = eng::TruncToInt(main->Coin()) - msg.coinCost;
    std::vector<ResourcesUsed> needs;
    if (missing < 0) needs.emplace_back(ResourcesType::Coin, -missing);
    tips->SetLogMsg("建筑", std::to_string(msg.id), std::to_string(msg.curLv), "0",
                    missing < 0 ? std::to_string(-missing) : "0");
    // Captured by value, so the callback credits the amount the tips were opened for, even if the
    // balance or the row's message has changed since.
    const int credit = missing < 0 ? -missing : 0;
    tips->ShowTips(
        [credit] {
            // The coins the diamonds bought; the player taps Upgrade again.
            MainMgr* scene = MainMgr::Instance();
            if (!scene || credit <= 0) return;
            scene->AddRescoure(static_cast<float>(credit), ResourcesType::Coin, "");
            scene->SaveNow();
        },
        ResourcesType::Diamond, LanguageText(&UITextData::ResourceLackOfCoin), std::move(needs));
}

void UIBuildingItem::IsNotEnoughPower() {
    MainMgr* main = MainMgr::Instance();
    ResourcesTips* tips = ResourcesTips::Current();
    if (!main || !tips || !m_cCacheMsg) return;
    // Relies on the caller having found a shortage: a balance of 120 against a cost of 200 gives
    // 80, but the absolute value would also turn a surplus into a need.
    const int missing = std::abs(eng::TruncToInt(main->Electricity()) - m_cCacheMsg->electricCost);
    std::vector<ResourcesUsed> needs;
    needs.emplace_back(ResourcesType::Electricity, missing);
    eng::Ref<UIBuildingItem> self = this;
    tips->ShowTips(
        [self] {
            // The row may be gone by the time the player answers the tips; in that case the panel
            // is not closed and no trip to the generator starts.
            UIBuildingItem* row = self.get();
            if (!row) return;
            if (UpgradePanel* panel = UpgradePanel::Instance()) panel->ClosePanel();
            // The generator's upgrade screen, once the camera has reached it.
            Timer::DelayTimer(row, kToGeneratorDelay, [] {
                // Looked up again because the scene's controller may have changed or gone during
                // the delay.
                MainMgr* scene = MainMgr::Instance();
                if (!scene) return;
                scene->UpdateUpgradeCamera(BAreaType::Generator, kGeneratorBuilding, [] {
                    BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Generator, kGeneratorBuilding);
                    if (UpgradePanel* panel = UpgradePanel::Instance()) {
                        panel->curMCType = MCType::None;
                        panel->guidePos = eng::Vector2(0.0f, 0.0f);
                    }
                });
            });
        },
        ResourcesType::Electricity, LanguageText(&UITextData::ResourceLackOfElectricity), std::move(needs));
}

void UIBuildingItem::CheckSoakingInfo() {
    if (!m_cCacheMsg) return;
    const int id = m_cCacheMsg->id;
    // Only buildings 21 to 23 have a milk figure; the subtraction below turns the id into an index
    // from 0 to 2, so building 22 asks for index 1.
    if (id < 21 || id > 23) return;
    UpgradePanel* panel = UpgradePanel::Instance();
    const std::string milk = panel ? panel->GetNeedMilk(id - 21) : std::string();
    // Without the line's mixer there is no figure to show.
    if (milk.empty()) return;
    if (eng::Text* text = txtCurMilkNeed.get()) text->SetText(milk);
    // The info is only ever switched on here; each early return leaves its visibility and text as
    // they were.
    Show(milkNeedInfo, true);
}
