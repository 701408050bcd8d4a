/*
 * Adds the first farm's own behaviour to the shared dairy farm base: it is open from the start,
 * its building level opens up to three cow areas, and a random draw can dirty its floor. InitShow
 * reads the levels, and jindutiao turns the level into visible objects.
 */
#include "head_factory/milk/niu.h"

#include "economy/b_upgrade_ctrl.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/random.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/station_units.h"
#include "head_factory_screens/wuzi.h"
#include "publisher/analytics/sdk_log.h"

void niu::Awake() {
    DairyFarmBase::Awake();
    for (const eng::Ref<::wuzi>& spot : wuzi)
        if (::wuzi* stain = spot.get())
            if (auto* collider = stain->GetComponent<eng::BoxCollider>()) collider->SetEnabled(false);
}

void niu::InitShow() {
    ReadLevels();
    // A level of 0 is raised to 1, so this farm needs no purchase; the event is sent only in that
    // case.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("DairyFarm1", 0, 1);
    }
}

void niu::Unlock(int id) {
    (void)id;
    InitShow();
}

void niu::UpdateUnit(int unitDataId, int level) {
    DairyFarmBase::UpdateUnit(unitDataId, level);
    // The count is fetched after the base has handled the change, and only for the cow unit.
    if (UnitTypeOfData(*this, unitDataId) == BUnitType::CowNumber) nainiu = GetCows();
}

void niu::jindutiao() {
    BuildingBase::jindutiao();
    ShowLevelObj();
    auto set = [](const std::vector<eng::Ref<eng::GameObject>>& list, std::size_t i, bool shown) {
        if (i < list.size()) MilkTankView::Show(list[i], shown);
    };
    if (tingcheLV < 1 || tingcheLV > 5) return;
    // Level 2 opens areas 0 and 1; levels 3 to 5 open all three. For an area still closed only the
    // pipe is hidden, and its lock is left alone.
    const std::size_t open = tingcheLV >= 3 ? 3 : static_cast<std::size_t>(tingcheLV);
    for (std::size_t i = 0; i < 3; ++i) {
        set(guandao, i, i < open);
        if (i >= open) continue;
        set(CowAreas, i, true);
        set(suo, i, false);
    }
}

bool niu::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 35.0f;
    return true;
}

void niu::wuzia() {
    // The draw has 20 possible values and six of them name a spot, so each spot has a 1 in 20
    // chance when the list is full.
    const int r = eng::Random::Range(-5, 15);
    if (r < 0 || r > 5 || static_cast<std::size_t>(r) >= wuzi.size()) return;
    if (::wuzi* spot = wuzi[static_cast<std::size_t>(r)].get()) spot->wuzhi1();
}
