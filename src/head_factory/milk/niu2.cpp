/*
 * Adds to the shared dairy farm base what a farm that must be bought needs. CanUnlock looks at the
 * first farm's level, Unlock applies the purchase, and UnlockStatus swaps the building site for
 * the finished farm. InitShow restores the same state from the levels and the unlock flag, without
 * the sound or the analytics event.
 */
#include "head_factory/milk/niu2.h"

#include "economy/b_upgrade_ctrl.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "framework/audio/audio_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/milk/niu.h"
#include "head_factory/office/office_item.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

void niu2::InitShow() {
    ReadLevels();
    // Slot 5 follows the building level here, while Unlock raises it to at least 1.
    SetSlot(5, tingcheLV);
    UnlockStatus(IsUnlock());
}

// Level 1 shows both locks and one pipe, level 2 the second lock and two pipes, and level 3 no
// lock and all three pipes.
void niu2::jindutiao() {
    BuildingBase::jindutiao();
    ShowLevelObj();
    auto set = [](const std::vector<eng::Ref<eng::GameObject>>& list, std::size_t i, bool shown) {
        if (i < list.size()) MilkTankView::Show(list[i], shown);
    };
    set(suo, 0, tingcheLV == 1);
    set(suo, 1, tingcheLV == 1 || tingcheLV == 2);
    set(guandao, 0, true);
    set(guandao, 1, tingcheLV != 1);
    set(guandao, 2, tingcheLV != 1 && tingcheLV != 2);
}

void niu2::UpdateOfficeUI() {
    if (officeItems.empty()) return;
    if (OfficeItem* row = officeItems.front().get()) {
        row->NeedMoney = kOfficePrice;
        row->UpdateLvUpBtn(tingcheLV > 0, CanUnlock(), GetLevelUpNeedName());
    }
}

bool niu2::CanUnlock() {
    // An absent hub or first farm counts as not ready, so the purchase is refused.
    const ::shuju* hub = Hub();
    const ::niu* first = hub ? hub->niu.get() : nullptr;
    return first && first->tingcheLV > 2;
}

void niu2::Unlock(int id) {
    (void)id;
    // The condition is checked again here, so a call that comes too early changes nothing.
    if (!CanUnlock()) return;
    UnlockStatus(true);
    // Bought counts as unlocked for the task book even before the first building level arrives.
    if (Slot(5) <= 0) SetSlot(5, 1);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    ReportMission(MCType::UnlockDairy, 2);
    SDKLog::SendMsgs("DairyFarm2", 0, tingcheLV);
}

void niu2::UnlockStatus(bool unlocked) {
    BuildingBase::UnlockStatus(unlocked);
    for (std::size_t i = 0; i < gongdi.size(); ++i)
        MilkTankView::Show(gongdi[i], i == 0 ? !unlocked : unlocked);
    // InitShow also passes through here, so a farm unlocked earlier reports its task again when it
    // is set up.
    if (unlocked) ReportMission(MCType::UnlockDairy, 2);
}

bool niu2::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 48.0f;
    return true;
}

float niu2::GetIcomeOneMin() {
    // The stored flag decides, not the level in memory; without an entry the default 0 means no
    // income.
    if (DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Dairy, kBuildingId), 0) != 1) return 0.0f;
    return DairyFarmBase::GetIcomeOneMin();
}
