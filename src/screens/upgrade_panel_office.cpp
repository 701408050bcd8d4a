// The office side of the upgrade screen: the office panel's opening with its scale-in and fleet rows, the
// section jumps of its fleet tab, its tab headers and its closing.

#include <cmath>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "engine/math/mathf.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "publisher/offers/ads_ctrl.h"
#include "screens/office_panel.h"
#include "screens/ui_building_item.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

namespace {

using screens::Show;

// World scale at or below which Nevigate does not measure an axis: converting points into the
// list's space divides by that scale, and near zero the result is useless.
constexpr float kMinMeasurableScale = 1e-3f;

void SetVertical(const eng::Ref<eng::ScrollRect>& list, bool on) {
    if (eng::ScrollRect* scroll = list.get()) scroll->SetVertical(on);
}

// The normalized position that moves a gap of `gap` (local units) on an axis whose content is `hidden` longer
// than the viewport. An axis with nothing hidden (the width of a vertical list) cannot scroll: it stays.
float AxisTarget(float current, float gap, float hidden) {
    // Negated on purpose: a NaN length fails the comparison too and leaves the axis where it is.
    if (!(hidden > 0.0f)) return current;
    // A vertical list has 1 at its top and 0 at its end, so a positive gap (the item lies below
    // the pivot) lowers the value. The clamp stops the list at its ends when the item is too close
    // to one to reach the pivot.
    const float target = eng::Mathf::Clamp01(current - gap / hidden);
    return std::isfinite(target) ? target : current;
}

}  // namespace

void UpgradePanel::ShowOfficePanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
    // Only a starting value. A JumpToDesArea whose frame timer fires before the scale-in ends
    // replaces it with its section's position, and the list then lands there.
    TvContntPos = eng::Vector3(guidePos.x, guidePos.y, 0.0f);
    PanelStatus::SetIsPopUpShow(true);
    Show(panelOffice, true);
    OfficePanel* office = officePanel.get();
    if (office)
        for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
            if (UIUnlockItem* card = entry.get()) card->RefreshBtnStatus();

    MainMgr* main = MainMgr::Instance();
    if (main) main->CameraCtrl(false);
    PlayShow();
    // Both lists stay locked while the panel grows, so that a drag cannot compete with the placing
    // of the content in `opened`.
    SetVertical(Facilities_ScrollView, false);
    SetVertical(Tv_ScrollView, false);

    UpdateOfficeMsgs(building, units);

    m_iCacheCurBuildingID = building.id;
    if (main) {
        if (eng::GameObject* root = panelOffice.get()) main->ChangeResourceBorad(root->transform());
        main->UpgradeShowOrHideUI(false);
    }
    if (AdsCtrl* ads = AdsCtrl::Instance()) ads->SetActiveBtns(false);

    eng::Transform* scaled = office ? office->transform() : nullptr;
    eng::Ref<UpgradePanel> self = this;
    auto opened = [self] {
        UpgradePanel* panel = self.get();
        if (!panel) return;
        SetVertical(panel->Facilities_ScrollView, true);
        SetVertical(panel->Tv_ScrollView, true);
        if (eng::ScrollRect* list = panel->Tv_ScrollView.get())
            if (eng::RectTransform* content = list->content())
                content->SetAnchoredPosition({panel->TvContntPos.x, panel->TvContntPos.y});
        // Comes last: the panel has its full size now, so the jump can measure the list, and it
        // starts from the position just set.
        panel->officeTaskGuide();
    };
    // With nothing to scale there is no tween end to wait for. The lists would stay locked and a
    // pending guide would never start if `opened` did not run here.
    if (!scaled) {
        opened();
        return;
    }
    // Stops a scale-in still running from an earlier opening, so that two tweens do not drive the
    // same scale.
    eng::DOKill(scaled);
    scaled->SetLocalScale(eng::Vector3::zero);
    eng::DOScale(scaled, 1.0f, kOfficeScaleSeconds)
        .SetEase(eng::Ease::OutCirc)
        .SetLink(this)
        .OnComplete(opened);
}

// Rows are matched to units by position and none are made here. With 5 rows and 3 units, rows 0 to
// 2 are filled and rows 3 and 4 hidden; units beyond the last row are not shown. A hidden row
// comes back as soon as a later call has a unit for it.
void UpgradePanel::UpdateOfficeMsgs(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
    if (UIBuildingItem* row = buildingItem.get()) row->UpdateMsg(building);
    for (std::size_t i = 0; i < lstOfficeItems.size(); ++i) {
        UIUnitItem* row = lstOfficeItems[i].get();
        if (!row) continue;
        const bool shown = i < units.size();
        row->gameObject()->SetActive(shown);
        if (shown) row->UpdateMsg(units[i]);
    }
}

// Runs at the end of each office opening; MCType::None means that no guide is pending and the list
// stays where it was placed.
void UpgradePanel::officeTaskGuide() {
    if (curMCType == MCType::None) return;
    if (OfficePanel* office = officePanel.get()) office->SelectTab(1);
    JumpToDesArea(selectOfficeItem, false);
    // Used up by this opening: the next one would otherwise start its list at the old guide's
    // position.
    guidePos = eng::Vector2(0.0f, 0.0f);
    // The delay outlasts the jump's one frame plus its 0.8 s scroll, so the hand appears on a list
    // at rest. curMCType is read when the timer fires, not now.
    Timer::DelayTimer(this, kOfficeGuideDelay, [this] { ShowTaskGuild(curMCType, true); });
}

// The section is recorded at once, even if the jump then finds no office panel or no title. The
// rest waits a frame, so that a panel opened by this very call is active before anything is
// measured.
void UpgradePanel::JumpToDesArea(OfficeItemType type, bool needOpen) {
    officeSection = static_cast<int>(type);
    if (needOpen) OnClickOffice();
    Timer::FrameTimer(this, 1, [this, type] {
        OfficePanel* office = officePanel.get();
        if (!office) return;
        office->SelectTab(1);
        eng::RectTransform* title = office->SectionTitle(type);
        // A type without a section title still switches to the fleet tab but leaves the scroll
        // position alone.
        if (!title) return;
        // The page may have just been shown: its list is laid out before the title is measured.
        if (eng::ScrollRect* list = Tv_ScrollView.get())
            if (eng::RectTransform* content = list->content())
                eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        // While the panel is still scaled to almost nothing this does nothing, and the position
        // stored next takes its place when the scale-in ends.
        Nevigate(title);
        // The title's y is negative below the content's origin, and moving the content up by that
        // much brings the title to the top. A title at y -600 gives 600 - 50 = 550, which leaves
        // it 50 units lower.
        TvContntPos = eng::Vector3(0.0f, -title->localPosition().y - kSectionTitleMargin, 0.0f);
    });
}

// Brings the item and the viewport into the list's own space, lets NevigateTarget turn their
// distance into a scroll position, and tweens there. A missing item, content or viewport leaves
// the list as it is.
void UpgradePanel::Nevigate(eng::Transform* item) {
    eng::ScrollRect* list = Tv_ScrollView.get();
    eng::RectTransform* content = list ? list->content() : nullptr;
    eng::RectTransform* view = list ? list->viewRect() : nullptr;
    if (!item || !content || !view) return;
    const eng::Transform* space = list->transform();
    // A panel that has only begun to scale in has nothing to measure; the end of its scale-in places the
    // list (TvContntPos).
    const eng::Vector3 scale = space->lossyScale();
    // Both axes must be measurable; the negated form also turns away a NaN scale.
    if (!(std::fabs(scale.x) > kMinMeasurableScale && std::fabs(scale.y) > kMinMeasurableScale)) return;
    // Read first: it lays out a list whose page has just been shown.
    const eng::Vector2 now = list->normalizedPosition();
    const eng::Vector3 p = space->InverseTransformPoint(ConvertLocalPosToWorldPos(item));
    const eng::Vector3 q = space->InverseTransformPoint(ConvertLocalPosToWorldPos(view));
    const eng::Rect whole = content->rect();
    const eng::Rect shown = view->rect();
    const eng::Vector2 target =
        NevigateTarget(now, p, q, {whole.width, whole.height}, {shown.width, shown.height});
    eng::DONormalizedPos(list, target, kNevigateSeconds).SetLink(this);
}

eng::Vector2 UpgradePanel::NevigateTarget(eng::Vector2 now, eng::Vector3 item, eng::Vector3 viewport,
                                          eng::Vector2 contentSize, eng::Vector2 viewportSize) {
    // For y with now 1, the item at -300, the viewport at 0, content 2000 and viewport 800 high:
    // the gap is 300, the hidden length 1200, so the target is 1 - 0.25 = 0.75. An item at -1500
    // would give -0.25, clamped to 0.
    return {AxisTarget(now.x, viewport.x - item.x, contentSize.x - viewportSize.x),
            AxisTarget(now.y, viewport.y - item.y, contentSize.y - viewportSize.y)};
}

// A local position is expressed in the parent's space, so it is the parent that converts it; for a
// root object local and world position are the same.
eng::Vector3 UpgradePanel::ConvertLocalPosToWorldPos(const eng::Transform* target) {
    if (!target) return eng::Vector3::zero;
    const eng::Transform* parent = target->parent();
    return parent ? parent->TransformPoint(target->localPosition()) : target->localPosition();
}

void UpgradePanel::OnClickOffice() {
    const MainMgr* main = MainMgr::Instance();
    if (main && main->IsHasGuide()) return;
    BUpgradeCtrl::Instance()->OnClickOffice(BAreaType::Office, kOfficeBuildingId);
}

// Tab 0 takes its header from the facilities config and tab 1 from the fleet config; another
// number keeps the header that is up.
void UpgradePanel::OnDisplayOfficeSelect(int tab) {
    OfficePanel* office = officePanel.get();
    const GameData* config = DataMgr::gd();
    if (!office || !config) return;
    if (tab == 0) {
        const OfficeFacilitieInfo& info = config->officefacilitieInfo;
        office->SetTopInfo(info.icon, info.FacilitieTopTitle, info.FacilitieTopDes);
    } else if (tab == 1) {
        const OfficeTVInfo& info = config->officeTVInfo;
        office->SetTopInfo(info.icon, info.TVTitle, info.TVDes);
    }
}

// Takes back what ShowOfficePanel switched: the pop-up flag, the main UI, the ad buttons and the
// resource board. These return at once, while camera control and the tap gate follow 0.2 s later.
void UpgradePanel::CloseOfficePanel() {
    Show(close_Normoal_Mask, false);
    PanelStatus::SetIsPopUpShow(false);
    PlayClose();
    Show(panelOffice, false);
    Timer::DelayTimer(this, 0.2f, [] {
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        shexian::ReopenTapGate();
    });
    MainMgr* main = MainMgr::Instance();
    if (main) main->UpgradeShowOrHideUI(true);
    if (AdsCtrl* ads = AdsCtrl::Instance()) ads->SetActiveBtns(true);
    if (main) main->ReventResourceBorad();
}

// Stores the guide without opening anything; officeTaskGuide reads both values once the next
// scale-in has ended.
void UpgradePanel::SetGuideInfo(MCType type, OfficeItemType item) {
    curMCType = type;
    selectOfficeItem = item;
}
