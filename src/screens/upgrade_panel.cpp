/*
 * Fills the building upgrade panel and slides it in and out, with an unlock card in its place
 * while the building is still locked. ShowPanel sends the office to its own panel; for other
 * buildings it fills the unit rows and then derives the head's income and time lines from them.
 * The slides move one shared background, so a new slide first kills the running tween and hands
 * over the callback kept in m_pendingEffect. Start has to run before any opening, because it
 * records the rest position the slides are measured from and seeds the row pools.
 */
#include "screens/upgrade_panel.h"

#include <fmt/format.h>
#include <algorithm>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/director_mgr.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shexian.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "framework/utility.h"
#include "head_factory_screens/duiying.h"
#include "head_factory_screens/guanbi.h"
#include "meta_screens/hand_book_panel.h"
#include "new_factory/curd/milk_processing.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/office_panel.h"
#include "screens/ui_animation.h"
#include "screens/ui_building_item.h"
#include "screens/ui_manager_item.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/widget_shows.h"

namespace {

using screens::Grow;
using screens::Show;
using screens::Shows;

// The HUD and the timed-offer buttons, hidden while a building's level-up show runs.
void ShowDisplay(bool show) {
    if (HandBookPanel* handbook = HandBookPanel::Instance()) handbook->activeTip(show);
    if (MainMgr* main = MainMgr::Instance()) main->UpgradeShowOrHideUI(show);
    if (AdsCtrl* ads = AdsCtrl::Instance()) ads->SetActiveBtns(show);
}

// The units whose info line is a work time, with the area their level rows live in and the base duration.
struct TimeUnit {
    int unitDataId;
    BAreaType area;
    float base;
};
constexpr TimeUnit kTimeUnits[] = {
    {210201, BAreaType::Processing, 54.0f},    {220201, BAreaType::Processing, 54.0f},
    {230201, BAreaType::Processing, 54.0f},    {1010201, BAreaType::Packing, 16.0f},
    {1020201, BAreaType::Packing, 16.0f},      {1210201, BAreaType::FinishingDie, 54.0f},
    {1220201, BAreaType::FinishingDie, 54.0f},
};

// Null means the unit is not in the table; TimeLineSeconds then shows the plain value instead of a
// duration.
const TimeUnit* FindTimeUnit(int unitDataId) {
    for (const TimeUnit& unit : kTimeUnits)
        if (unit.unitDataId == unitDataId) return &unit;
    return nullptr;
}

}  // namespace

void UpgradePanel::PlayShow() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
}

void UpgradePanel::PlayClose() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
}

bool UpgradePanel::IsShow() const {
    return Shows(panelRoot);
}

void UpgradePanel::Start() {
    if (OfficePanel* office = officePanel.get()) {
        eng::Ref<UpgradePanel> self = this;
        office->OnTabSelect = [self](int tab) {
            if (UpgradePanel* panel = self.get()) panel->OnDisplayOfficeSelect(tab);
        };
    }
    lstUnitItems.clear();
    if (unitItem) lstUnitItems.push_back(unitItem);
    lstMgrItems.clear();
    if (managerItem) lstMgrItems.push_back(managerItem);

    eng::BindClick(btnClose, this, &UpgradePanel::ClosePanel);
    eng::BindClick(close_Normoal_Mask, this, &UpgradePanel::ClosePanel);
    // CloseUnlockPanel is overloaded, so the typed pointer picks the form without arguments; the
    // bare name would be ambiguous in BindClick.
    void (UpgradePanel::*closeUnlock)() = &UpgradePanel::CloseUnlockPanel;
    eng::BindClick(close_Unlock_Mask, this, closeUnlock);
    eng::BindClick(btnUnlockClose, this, closeUnlock);
    eng::BindClick(btnUpgradePanel, this, &UpgradePanel::ShowUpgradeTab);
    eng::BindClick(btnManagerPanel, this, &UpgradePanel::ShowManagerTab);
    if (OfficePanel* office = officePanel.get()) {
        eng::BindClick(office->showOffice, this, &UpgradePanel::OnClickOffice);
        eng::BindClick(office->close_Btn, this, &UpgradePanel::CloseOfficePanel);
    }

    UpdateManagerStatus(true);
    // Has to be read before the first slide. Taken in the middle of one, the offset of that moment
    // would become the new rest position.
    if (eng::Transform* bg = imgBg.get()) startPosition = bg->localPosition();

    Timer::FrameTimer(this, 1, [this] {
        if (OfficePanel* office = officePanel.get()) office->Init();
    });

    Show(buildingUpgradeGuide, false);
    m_bIsAdsStatus = true;
    const GameData* root = DataMgr::gd();
    // Without loaded data the delay comes from a default AdsConfig. The timer's callback only
    // raises the flag; LookAdsOver lowers it and resets the timer.
    const float delay = root ? root->adsConfig.upgradeAdsDelay : AdsConfig{}.upgradeAdsDelay;
    delayAdsStatus = Timer::DelayTimer(
        this, delay, [this] { m_bIsAdsStatus = true; }, TimerMode::LoopStop, false);
}

void UpgradePanel::UpdateManagerStatus(bool hasManager) {
    if (eng::Image* bg = imgUpgradeBg.get()) bg->SetSprite(hasManager ? hasManagerBg : noManagerBg);
    Show(btnUpgradePanel, hasManager);
    Show(btnManagerPanel, hasManager);
    if (eng::ScrollRect* list = unitItemsArea.get())
        if (eng::RectTransform* viewport = list->viewport())
            viewport->SetSizeDelta(hasManager ? kListWithManagers : kListWithoutManagers);
}

// ---- opening ----

void UpgradePanel::ShowPanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
    // Leaves before any state of this panel changes, so m_iCacheCurBuildingID keeps the last
    // ordinary building while the office is open.
    if (building.id == kOfficeBuildingId) {
        ShowOfficePanel(building, units);
        return;
    }
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) {
        main->UpgradeShowOrHideUI(false);
        main->CameraCtrl(false);
    }
    PlayShow();
    Show(panelRoot, true);
    if (eng::ScrollRect* list = unitItemsArea.get())
        if (eng::RectTransform* content = list->content()) content->SetAnchoredPosition({0.0f, 0.0f});
    // The tab of the previous building may still be the managers' one. Going back to upgrades also
    // makes the next ShowManagerTab rebuild its cards for the new building instead of returning
    // early.
    ShowUpgradeTab();

    // Comes after panelRoot is shown, because for a locked building it hides panelRoot again. The
    // steps below run in both cases.
    ShowLockedCard(building);

    Show(close_Normoal_Mask, true);
    UpdatePanelMsgs(building, units);
    // Reads the messages the rows cached in UpdatePanelMsgs, so it has to follow that call.
    UpdateUnitChangeInfos();
    m_iCacheCurBuildingID = building.id;

    if (curMCType != MCType::None) {
        if (eng::ScrollRect* list = unitItemsArea.get())
            if (eng::RectTransform* content = list->content()) content->SetAnchoredPosition(guidePos);
        // The scroll offset from SetGuideInfo serves one opening, while curMCType stays set until
        // HideTaskGuide clears it. The hand copies the button's position, so it is placed a frame
        // later, after the list has been scrolled.
        guidePos = eng::Vector2(0.0f, 0.0f);
        Timer::FrameTimer(this, 1, [this] { ShowTaskGuild(curMCType, false); });
    }

    SlideIn(nullptr);
}

// Looks for the office card of this building and takes the area from it, since the save tag needs
// both. A saved flag of 1 ends the search and leaves the upgrade panel up; otherwise the card's
// data is copied into the pop-up and the panel is hidden.
void UpgradePanel::ShowLockedCard(const BuildingViewMsg& building) {
    OfficePanel* office = officePanel.get();
    if (!office) return;
    for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems) {
        UIUnlockItem* card = entry.get();
        if (!card || card->buildId != building.id) continue;
        const int unlocked = DataMgr::GetInt(SaveTags::GetBUnlockTag(card->baType, building.id), 0);
        card->hasUnlock = unlocked == 1;
        if (unlocked == 1) break;

        Show(close_Unlock_Mask, true);
        Show(unlockRoot, true);
        eng::GameObject* root = unlockRoot.get();
        if (UIBuildingItem* row = root ? root->GetComponentInChildren<UIBuildingItem>(true) : nullptr)
            row->UpdateMsg(building);
        UIUnlockItem* copy = root ? root->GetComponentInChildren<UIUnlockItem>(true) : nullptr;
        const GameData* config = DataMgr::gd();
        const OfficeItemInfos* info =
            config ? config->dicOfficeItemInfos.Find(card->textDataInitId) : nullptr;
        if (copy && info) {
            copy->SetOfficeItemInfo(*info);
            copy->baType = card->baType;
            copy->buildId = card->buildId;
            copy->isClickFromBuild = true;
            if (eng::Image* image = copy->headIcon.get())
                image->SetSprite(card->headIcon ? card->headIcon->sprite() : nullptr);
            // Must follow the two assignments above: it reads the saved unlock flag, which is
            // keyed by area and building.
            copy->BtnInit();
            MainMgr* main = MainMgr::Instance();
            if (eng::Button* unlock = copy->btnUnlock.get();
                unlock && main && (main->NoviceGuideNext(2) || main->NoviceGuideNext(11)))
                unlockGuideShown.Invoke(unlock->transform());
        } else if (!info) {
            eng::Log::Format(eng::LogLevel::Error, "UpgradePanel: no office item row {} for building {}",
                             card->textDataInitId, building.id);
        }
        Show(panelRoot, false);
    }
}

// ---- rows ----

void UpgradePanel::UpdatePanelMsgs(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
    if (UIBuildingItem* row = buildingItem.get()) row->UpdateMsg(building);
    Grow(lstUnitItems, unitItem, unitItemTemplate, units.size(), "UnitItem");
    for (std::size_t i = 0; i < lstUnitItems.size(); ++i) {
        UIUnitItem* row = lstUnitItems[i].get();
        if (!row) continue;
        const bool shown = i < units.size();
        // Surplus rows are switched off, not destroyed: with five rows and three units, rows 3 and
        // 4 go inactive. They keep their old message, so code that walks the list for visible
        // units also has to test activeSelf.
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        UnitViewMsg unit = units[i];
        BUpgradeCtrl::Instance()->CheckLimitByUnitDataId(unit);
        row->UpdateMsg(unit);
        row->m_bIAdsBtnStatus = true;
    }
}

// Refreshes the first row with the same unit id, in the office pool or the building pool. The
// building head takes the new progress even if no row matched.
void UpgradePanel::UpdateSignleMsg(const UnitViewMsg& unit, float progress, bool isOffice) {
    for (const eng::Ref<UIUnitItem>& entry : isOffice ? lstOfficeItems : lstUnitItems) {
        UIUnitItem* row = entry.get();
        if (!row || !row->m_cCacheMsg || row->m_cCacheMsg->id != unit.id) continue;
        row->UpdateMsg(unit);
        break;
    }
    if (UIBuildingItem* row = buildingItem.get()) row->UpdateProgressStatus(progress, true);
}

// For units in the table the value is a speed in percent that divides the base time. Processing
// never counts as slower than 100: with base 54, a value of 150 gives 36 seconds and 80 still
// gives 54. The other areas have no such floor: with base 16, a value of 200 gives 8 seconds and
// 50 gives 32.
float UpgradePanel::TimeLineSeconds(int unitDataId, float value) {
    const TimeUnit* unit = FindTimeUnit(unitDataId);
    if (!unit) return value;
    if (unit->area == BAreaType::Processing)
        return unit->base / ((value >= 100.0f ? value : 100.0f) / 100.0f);
    // Written as a negation so that NaN takes the base time too, along with zero and negative
    // values that cannot divide it.
    if (!(value > 0.0f)) return unit->base;
    return unit->base / (value / 100.0f);
}

void UpgradePanel::UpdateUnitChangeInfos() {
    UIBuildingItem* head = buildingItem.get();
    if (!head) return;
    // The lines start hidden and come back only for a unit type found among the visible rows, so
    // nothing of the previous building stays on the head.
    Show(head->incomeInfo, false);
    Show(head->timeInfo, false);
    Show(head->milkNeedInfo, false);
    head->CheckSoakingInfo();

    MainMgr* main = MainMgr::Instance();
    DirectorMgr* directors = DirectorMgr::Instance();
    for (const eng::Ref<UIUnitItem>& entry : lstUnitItems) {
        UIUnitItem* row = entry.get();
        if (!row || !row->gameObject()->activeSelf() || !row->m_cCacheMsg) continue;
        const UnitViewMsg& unit = *row->m_cCacheMsg;
        if (row->unitType == "Income") {
            Show(head->incomeInfo, true);
            // A missing manager counts as neutral: no buff, ratio 1. The buff is a fraction added
            // to 1, so a buff of 0.5, a multiplier of 2, a ratio of 1 and a value of 100 show 300.
            const float buff = directors ? directors->GetDirectorBuff(row->effectId) : 0.0f;
            const float ratio = main ? main->processIncomeRatio : 1.0f;
            if (eng::Text* text = head->txtCurMoney.get())
                text->SetText(MathUtilLite::FormatNum((buff + 1.0f) * row->mutiply * ratio * unit.curVlue));
        } else if (row->unitType == "Time") {
            Show(head->timeInfo, true);
            float value = unit.curVlue;
            // Units in the table use the value of their current level row. For unit 210201 a level
            // value of 120 gives 54 / 1.2, which is 45 seconds.
            if (const TimeUnit* timed = FindTimeUnit(unit.id)) {
                // A level below the table has no row; the row's own value stands in.
                if (std::optional<UnitLevelMsg> level = BUpgradeCtrl::GetUnitCurLvMsg(timed->area, unit.id))
                    value = level->value;
            }
            if (eng::Text* text = head->txtCurTime.get())
                text->SetText(MathUtilLite::FormatNum(TimeLineSeconds(unit.id, value)) + " S");
        }
    }
}

// ---- level-up show ----

void UpgradePanel::RunPendingEffect() {
    // The callback is moved out and the member cleared before the call, so it runs once even if it
    // starts another slide, which comes back here. Clearing after the call would also wipe a
    // callback stored during it.
    std::function<void()> effect = std::move(m_pendingEffect);
    m_pendingEffect = nullptr;
    if (effect) effect();
}

// Drops the background by kSlideDistance, then hides the panel and calls done. A killed slide
// never reaches its OnComplete, so its done is lost; a callback that must survive an interruption
// belongs in m_pendingEffect, which the next slide runs right after the kill. Without a background
// the panel hides and done runs at once.
void UpgradePanel::SlideAway(std::function<void()> done) {
    eng::Transform* bg = imgBg.get();
    if (!bg) {
        Show(panelRoot, false);
        if (done) done();
        return;
    }
    eng::DOKill(bg);
    RunPendingEffect();
    eng::Ref<UpgradePanel> self = this;
    eng::DOLocalMoveY(bg, startPosition.y - kSlideDistance, kSlideOutSeconds)
        .SetLink(this)
        .OnComplete([self, done = std::move(done)] {
            UpgradePanel* panel = self.get();
            if (!panel) return;
            if (eng::Transform* background = panel->imgBg.get())
                background->SetLocalPosition(panel->startPosition);
            // Position and visibility are settled before done runs, because done may open the
            // panel again and hiding it afterwards would undo that.
            Show(panel->panelRoot, false);
            if (done) done();
        });
}

void UpgradePanel::SlideIn(std::function<void()> done) {
    eng::Transform* bg = imgBg.get();
    if (!bg) {
        if (done) done();
        return;
    }
    eng::DOKill(bg);
    RunPendingEffect();
    // Jumps to the lower end first, so a panel reopened in the middle of closing plays the whole
    // slide instead of rising from where it was stopped.
    bg->SetLocalPosition({startPosition.x, startPosition.y - kSlideDistance, 0.0f});
    eng::DOLocalMoveY(bg, startPosition.y, kSlideInSeconds)
        .SetEase(eng::Ease::OutCirc)
        .SetLink(this)
        .OnComplete(std::move(done));
}

// Clears the screen for a level-up show and runs the callback when the panel has slid out, or
// sooner if another slide or the closing of the unlock pop-up cuts in. If the panel is not up, the
// callback runs at once and the HUD is left alone. RecoverUpgradePanel brings everything back.
void UpgradePanel::UpgradeEffect(std::function<void()> callback) {
    if (!IsShow() || !imgBg) {
        Show(panelRoot, false);
        if (callback) callback();
        return;
    }
    if (HandBookPanel* handbook = HandBookPanel::Instance()) handbook->activeTip(false);
    if (MainMgr* main = MainMgr::Instance()) main->UpgradeShowOrHideUI(false);
    if (AdsCtrl* ads = AdsCtrl::Instance()) ads->SetActiveBtns(false);
    Show(close_Normoal_Mask, false);
    eng::Ref<UpgradePanel> self = this;
    SlideAway([self] {
        if (UpgradePanel* panel = self.get()) panel->RunPendingEffect();
    });
    // Kept after SlideAway, which first hands over an effect an earlier slide still held.
    m_pendingEffect = std::move(callback);
}

void UpgradePanel::RecoverUpgradePanel() {
    Show(close_Normoal_Mask, true);
    Show(panelRoot, true);
    // The HUD and the offer buttons return only when the slide has finished.
    SlideIn([] { ShowDisplay(true); });
}

// Hides just the panel: unlike ClosePanel it leaves the HUD, the pop-up flag, the camera and the
// mask as they are.
void UpgradePanel::ClosePanelShowBuilding(std::function<void()> callback) {
    if (!IsShow()) {
        if (callback) callback();
        return;
    }
    SlideAway(std::move(callback));
}

// ---- closing ----

void UpgradePanel::TweenCameraSize(float size) {
    if (eng::Camera* camera = eng::Camera::main())
        eng::DOOrthoSize(camera, size, kCameraSeconds).SetEase(eng::Ease::Linear);
}

void UpgradePanel::ClosePanel() {
    // The HUD and the pop-up flag are restored before the visibility test, so closing a panel that
    // is already hidden still releases them.
    if (MainMgr* main = MainMgr::Instance()) main->UpgradeShowOrHideUI(true);
    PanelStatus::SetIsPopUpShow(false);
    if (!IsShow()) return;
    Show(close_Normoal_Mask, false);
    PlayClose();
    TweenCameraSize(kClosedCameraSize);
    // Camera control and the tap gate come back only after the slide, so they stay withheld while
    // the panel is still moving.
    SlideAway([] {
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        shexian::ReopenTapGate();
    });
}

void UpgradePanel::CloseUnlockPanel() {
    Show(close_Unlock_Mask, false);
    PlayClose();
    if (MainMgr* main = MainMgr::Instance()) main->UpgradeShowOrHideUI(true);
    TweenCameraSize(kUnlockClosedCameraSize);
    eng::Transform* bg = imgBg.get();
    eng::Ref<UpgradePanel> self = this;
    // Shared by the slide's end and the path without a background, which runs it at once. It holds
    // a Ref and checks it, since the panel may be gone when the tween ends.
    auto done = [self] {
        UpgradePanel* panel = self.get();
        if (!panel) return;
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        shexian::ReopenTapGate();
        if (eng::Transform* background = panel->imgBg.get())
            background->SetLocalPosition(panel->startPosition);
        Show(panel->unlockRoot, false);
        PanelStatus::SetIsPopUpShow(false);
    };
    if (!bg) {
        done();
        return;
    }
    eng::DOKill(bg);
    RunPendingEffect();
    eng::DOLocalMoveY(bg, startPosition.y - kSlideDistance, kSlideOutSeconds).SetLink(this).OnComplete(done);
}

// Closes the pop-up at once, without a slide, and does nothing if it is not up. The camera zooms
// to the building's own upgrade size; if the building is not found or has no such value, the zoom
// stays as it is.
void UpgradePanel::CloseUnlockPanel(BAreaType area, int buildingId) {
    if (!Shows(unlockRoot)) return;
    PanelStatus::SetIsPopUpShow(false);
    PlayClose();
    MainMgr* main = MainMgr::Instance();
    if (main) main->UpgradeShowOrHideUI(true);
    BAreaBase* owner = main ? main->GetArea(area) : nullptr;
    BuildingBase* building = owner ? owner->GetBuilding(buildingId) : nullptr;
    eng::Vector3 position;
    float size = 0.0f;
    if (building && building->TryGetUpgradeCameraValue(position, size)) TweenCameraSize(size);
    if (eng::Transform* bg = imgBg.get()) {
        // A slide still running would go on moving the background after it is put back at rest.
        eng::DOKill(bg);
        RunPendingEffect();
        bg->SetLocalPosition(startPosition);
    }
    // The card's mask goes with it; left up, it would cover the building's screen that opens next.
    Show(close_Unlock_Mask, false);
    Show(unlockRoot, false);
    if (main) main->CameraCtrl(true);
    shexian::ReopenTapGate();
}

// ---- tabs and managers ----

void UpgradePanel::ShowUpgradeTab() {
    if (m_bIsUpgradePanel) return;
    m_bIsUpgradePanel = true;
    Show(managerItems, false);
    Show(upgradeItems, true);
}

void UpgradePanel::ShowManagerTab() {
    const MainMgr* main = MainMgr::Instance();
    // The managers stay out of reach while a guide runs. If their tab is already open, nothing is
    // rebuilt.
    if ((main && main->IsHasGuide()) || !m_bIsUpgradePanel) return;
    m_bIsUpgradePanel = false;
    Show(managerItems, true);
    Show(upgradeItems, false);

    DirectorMgr* directors = DirectorMgr::Instance();
    // The order of this list is the order of the cards, and UpdateManager relies on it. With ids 7
    // and 9 and three cards, card 0 shows 7, card 1 shows 9 and card 2 is hidden.
    lstManagerId = directors ? directors->GetDirectorIDByBuilding(m_iCacheCurBuildingID) : std::vector<int>{};
    Grow(lstMgrItems, managerItem, managerItemTemplate, lstManagerId.size(), "ManagerItem");
    for (std::size_t i = 0; i < lstMgrItems.size(); ++i) {
        UIManagerItem* card = lstMgrItems[i].get();
        if (!card) continue;
        const bool shown = i < lstManagerId.size();
        card->gameObject()->SetActive(shown);
        if (shown) card->UpdateCardStatus(lstManagerId[i]);
    }
}

void UpgradePanel::UpdateManager(int directorId) {
    // With the managers' tab closed the id list may belong to an earlier building; opening the tab
    // rebuilds it, so nothing is missed by leaving here.
    if (!IsShow() || m_bIsUpgradePanel) return;
    auto found = std::find(lstManagerId.begin(), lstManagerId.end(), directorId);
    if (found == lstManagerId.end()) return;
    const auto index = static_cast<std::size_t>(found - lstManagerId.begin());
    if (index < lstMgrItems.size())
        if (UIManagerItem* card = lstMgrItems[index].get()) card->UpdateCardStatus(directorId);
}

// ---- guides and the free-upgrade gate ----

void UpgradePanel::SetGuideInfo(MCType type, float x, float y) {
    curMCType = type;
    guidePos = eng::Vector2(x, y);
}

void UpgradePanel::ShowTaskGuild(MCType type, bool isOffice) {
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    // Translates the mission type into a unit type and points the hand at the first visible row of
    // that type. If no visible row has it, the building's own guide is shown instead.
    auto target = missions->dicBuildingMission.find(type);
    if (target == missions->dicBuildingMission.end()) return;
    const int unitType = static_cast<int>(target->second);
    for (const eng::Ref<UIUnitItem>& entry : isOffice ? lstOfficeItems : lstUnitItems) {
        UIUnitItem* row = entry.get();
        // Hidden rows keep the view model of an earlier building; the hand points only at what shows.
        if (!row || !row->gameObject()->activeSelf() || !row->m_cCacheMsg ||
            row->m_cCacheMsg->unitId != unitType)
            continue;
        eng::GameObject* hand = taskGuild.get();
        eng::Button* button = row->btnUpgrade.get();
        if (!hand || !button) return;
        hand->transform()->SetPosition(button->transform()->position());
        eng::Transform* parent = row->transform()->parent();
        // The hand moves under the row's grandparent and keeps its world position, so it stays on
        // the button. Keeping the world transform can change the local scale, which is why that is
        // set back to 1 afterwards.
        if (eng::Transform* grand = parent ? parent->parent() : nullptr)
            hand->transform()->SetParent(grand, true);
        hand->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        hand->SetActive(true);
        return;
    }
    UnitItemMaxLv();
}

// The mission type is forgotten only if the hand was really showing. A guide that is set but not
// yet shown survives for the next opening, and so does one that fell back to the building's guide.
void UpgradePanel::HideTaskGuide() {
    if (Shows(taskGuild)) {
        Show(taskGuild, false);
        curMCType = MCType::None;
    }
    if (Shows(buildingUpgradeGuide)) Show(buildingUpgradeGuide, false);
}

void UpgradePanel::UnitItemMaxLv() {
    Show(buildingUpgradeGuide, true);
}

void UpgradePanel::LookAdsOver() {
    m_bIsAdsStatus = false;
    if (Timer* timer = delayAdsStatus.get()) timer->Reset();
    for (const eng::Ref<UIUnitItem>& entry : lstUnitItems)
        if (UIUnitItem* row = entry.get()) row->ClearAdsStatus();
}

// ---- unlock pop-up, milk line and the building pulse ----

void UpgradePanel::ShowBuildingUnlockPanel(BAreaType area, int buildingId) {
    eng::GameObject* popUp = unlockPopUp.get();
    eng::Transform* parent = transform()->parent();
    if (!popUp || !parent) return;
    AdsCtrl* ads = AdsCtrl::Instance();
    // With the ads object at sibling 4 the pop-up goes to index 7. Without it the child count is
    // used, which puts the pop-up last and so drawn over its siblings.
    const int index = ads ? ads->transform()->GetSiblingIndex() + 3 : static_cast<int>(parent->childCount());
    Utility::SetChild(parent, popUp, index);
    // The search includes inactive children, and the card gets its building before ShowPlaneBig
    // opens the pop-up.
    if (duiying* card = popUp->GetComponentInChildren<duiying>(true))
        card->UpdateUnlockMsg(static_cast<int>(area), buildingId);
    if (guanbi* controller = popUp->GetComponent<guanbi>()) controller->ShowPlaneBig();
}

std::string UpgradePanel::GetNeedMilk(int index) {
    MainMgr* main = MainMgr::Instance();
    BAreaBase* area = main ? main->GetArea(BAreaType::Processing) : nullptr;
    // The index is a position in the area's building list, not a building id. A missing area, an
    // index out of range or a building of another kind gives an empty string.
    if (!area || index < 0 || static_cast<std::size_t>(index) >= area->lstBuildings.size()) return {};
    auto* building = dynamic_cast<MilkProcessing*>(area->lstBuildings[static_cast<std::size_t>(index)].get());
    if (!building) return {};
    return fmt::format("{}", building->GetNeedMilk());
}

void UpgradePanel::StartBuildingUpgradeAni(eng::Transform* building) {
    if (building) StartCoroutine(BuildingUpgradeAni(building));
}

// Copies the pulse of a scene marker onto the building for one second. The building's scale is
// read once and multiplied by the marker's each frame: a scale of 2 with the marker at 1.1 gives
// 2.2. Multiplying the current scale instead would compound from frame to frame.
eng::Routine UpgradePanel::BuildingUpgradeAni(eng::Ref<eng::Transform> building) {
    GameSceneManager* scene = GameSceneManager::Instance();
    eng::GameObject* marker = scene ? scene->buildUpgreateObj.get() : nullptr;
    if (!marker) co_return;
    if (UIAnimation* curve = marker->GetComponent<UIAnimation>()) curve->ShowAnimation(0.0f);
    // Gives the marker's animation a frame to start before its scale is copied; the building may
    // vanish meanwhile, hence the check after it.
    co_await eng::NextFrame();
    if (!building) co_return;
    const eng::Vector3 scale = building->localScale();
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        // Both objects are looked up again each frame, as either may be destroyed between two
        // resumes.
        eng::Transform* target = building.get();
        eng::GameObject* pulse = scene ? scene->buildUpgreateObj.get() : nullptr;
        if (!target || !pulse) co_return;
        const eng::Vector3 by = pulse->transform()->localScale();
        target->SetLocalScale({by.x * scale.x, by.y * scale.y, scale.z});
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    co_await eng::WaitSeconds(1.0f);
}
