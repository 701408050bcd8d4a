/*
 * Switches the looks of an unlock row's button and drives the regular refresh of such rows.
 * OfficePlane copies the hub's building list once at Start, so buildings added to the hub later
 * are not refreshed.
 */
#include "head_factory/office/office_item.h"

#include <cstddef>

#include "economy/building_base.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "head_factory/orders/dingdan.h"

namespace {

void Show(const std::vector<eng::Ref<eng::GameObject>>& looks, std::size_t index, bool shown) {
    if (index < looks.size())
        if (eng::GameObject* look = looks[index].get()) look->SetActive(shown);
}

}  // namespace

void OfficeItem::UpdateLvUpBtn(bool unlock, bool canUnlock, const std::string& condition) {
    (void)condition;
    // An unlocked row ignores later verdicts, so a false unlock cannot bring the button back.
    if (IsUnlock) return;
    if (unlock) {
        IsUnlock = true;
        if (eng::GameObject* button = LvUpBtn.get()) button->SetActive(false);
        return;
    }
    Show(LvUpBtnUnlockList, 0, canUnlock);
    Show(LvUpBtnUnlockList, 1, !canUnlock);
}

void OfficePlane::Start() {
    if (shuju* hub = shuju::instance.get()) {
        BuildingList = hub->buildingList;
        dd = hub->dingdan;
    }
}

void OfficePlane::Update() {
    // Counting frames keeps the refresh cheap: nine calls return early and the tenth resets the
    // counter and does the work.
    if (++updateindex < kRefreshFrames) return;
    updateindex = 0;
    for (const eng::Ref<BuildingBase>& entry : BuildingList)
        if (BuildingBase* building = entry.get()) building->UpdateOfficeUI();
    if (dingdan* office = dd.get()) office->UpdateOfficeUI();
}
