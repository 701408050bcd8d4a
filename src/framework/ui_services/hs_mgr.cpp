/*
 * Keeps groups of elements that are shown or hidden together by tag. An element registers itself
 * when enabled, and HSMgr passes each change of a group's status to OnExecute, which either
 * switches the object or changes its canvas group. Elements do not sign off: handles of destroyed
 * ones are dropped at the next registration or status change of their group.
 */
#include "framework/ui_services/hs_mgr.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "framework/utility.h"

namespace HideOrShow {

void HSItem::OnEnable() {
    if (listenerTag == HSTag::None || objectType == HSObjectType::None) return;
    HSMgr* mgr = HSMgr::Instance();
    // Every enabling comes through here, including the one caused by a Show, so an element already
    // listed is passed over.
    if (mgr && !mgr->IsExsit(this)) mgr->AddListenner(this);
}

void HSItem::OnExecute(HSStatus status) {
    if (objectType != HSObjectType::UIButton) return;
    const bool show = status == HSStatus::Show;
    if (executeType == HSType::Active) {
        gameObject()->SetActive(show);
        return;
    }
    // The object stays active here, so raycasts must be switched off too, or the invisible button
    // would still take taps.
    if (auto* group = Utility::GetOrAddCompoment<eng::CanvasGroup>(gameObject())) {
        group->SetAlpha(show ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(show);
    }
}

}  // namespace HideOrShow

using HideOrShow::HSItem;

void HSMgr::SwitchHideOrShow(HSTag hSTag, HSStatus hSStatus) {
    auto stored = m_dicStatus.find(hSTag);
    if (stored != m_dicStatus.end() && stored->second == hSStatus) return;
    // Stored before the group is looked up, so a status set while the group has no members still
    // reaches those that register later.
    m_dicStatus[hSTag] = hSStatus;
    auto group = m_dicLstHSItems.find(hSTag);
    if (group == m_dicLstHSItems.end()) return;
    std::erase_if(group->second, [](const eng::Ref<HSItem>& item) { return !item; });
    // A copy: an element that hides by deactivating must not change the list being walked.
    const std::vector<eng::Ref<HSItem>> items = group->second;
    // Checked again for each element, because an earlier one's reaction may have destroyed it.
    for (const eng::Ref<HSItem>& item : items)
        if (item) item->OnExecute(hSStatus);
}

void HSMgr::AddListenner(HSItem* item) {
    if (!item) return;
    std::vector<eng::Ref<HSItem>>& list = m_dicLstHSItems[item->listenerTag];
    std::erase_if(list, [](const eng::Ref<HSItem>& entry) { return !entry; });
    const eng::Ref<HSItem> handle(item);
    if (std::find(list.begin(), list.end(), handle) != list.end()) return;
    list.push_back(handle);
    auto stored = m_dicStatus.find(item->listenerTag);
    if (stored != m_dicStatus.end()) item->OnExecute(stored->second);
}

bool HSMgr::IsExsit(HSItem* item) {
    if (!item) return false;
    auto group = m_dicLstHSItems.find(item->listenerTag);
    if (group == m_dicLstHSItems.end()) return false;
    return std::find(group->second.begin(), group->second.end(), eng::Ref<HSItem>(item)) !=
           group->second.end();
}
