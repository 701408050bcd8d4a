/*
 * Keeps the shared table of unlock markers and switches the marker that belongs to one area and
 * building id. Markers enter the table when they are enabled, and a lookup takes the first live
 * match in registration order. What is shown depends on the saved unlock flag as well as on the
 * caller's canUnlock.
 */
#include "economy/unlock_buidlging_tips.h"

#include <algorithm>

#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

void UnlockBuidlgingTips::OnEnable() {
    std::vector<eng::Ref<UnlockBuidlgingTips>>& list = dicUnlockTips[bAreaType];
    const bool listed =
        std::any_of(list.begin(), list.end(), [this](const auto& tips) { return tips.get() == this; });
    // Enabling the same marker again must not give it a second entry.
    if (!listed) list.emplace_back(this);
}

void UnlockBuidlgingTips::OnDestroy() {
    dicUnlockTips.clear();
}

bool UnlockBuidlgingTips::TryGetTips(BAreaType area, int buildingId, UnlockBuidlgingTips*& tips) {
    tips = nullptr;
    auto it = dicUnlockTips.find(area);
    if (it == dicUnlockTips.end()) return false;
    for (const eng::Ref<UnlockBuidlgingTips>& entry : it->second) {
        UnlockBuidlgingTips* live = entry.get();
        if (live && live->buildingId == buildingId) {
            tips = live;
            return true;
        }
    }
    return false;
}

void UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType area, int buildingId, bool canUnlock) {
    UnlockBuidlgingTips* tips = nullptr;
    if (!TryGetTips(area, buildingId, tips)) return;
    // A missing flag reads as 0 and counts as locked.
    const bool unlocked = DataMgr::GetInt(SaveTags::GetBUnlockTag(area, buildingId), 0) == 1;
    if (eng::GameObject* can = tips->canUnlockTips.get()) can->SetActive(!unlocked && canUnlock);
    if (eng::GameObject* cannot = tips->notUnlockTips.get()) cannot->SetActive(!unlocked && !canUnlock);
}
