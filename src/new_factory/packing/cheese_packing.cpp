/*
 * Runs the packing step: shelf cheese goes to the machine, and its boxes go to the area's store.
 * Porters ask TryGetPorterWorkPath for trips, which hands out paths according to the tag and the
 * stock of shelf, machine and store, so a full store holds back both of them. Unit levels reach
 * porters and machine through ApplyUnit, whether loaded or upgraded. The area holds the box store
 * its buildings use, has to be set on a building before InitShow, and picks buildings for
 * unloading, camera views and guides.
 */
#include "new_factory/packing/cheese_packing.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/action_center.h"
#include "head_factory/station_units.h"
#include "new_factory/line_station_levels.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/goods_shelf.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/packing/packing_machine.h"

namespace {

// One drop every 16 s at a speed value of 100.
constexpr float kDropSeconds = 16.0f;

const LineStationLevels kLevels{MCType::UpgradePacking,
                                MCType::UnlockPacking,
                                BAreaType::Packing,
                                {4.0f, 4.0f, 4.0f},
                                {0.0f, 0.5f, 0.0f}};

void ShowOrderButton(bool show) {
    GameEvent::OrderOpenButton.Invoke(show);
}

}  // namespace

// ---- CheesePacking ----

void CheesePacking::InitShow() {
    // With an area of another type the field keeps the store it already had.
    if (auto* owner = dynamic_cast<CheesePackingArea*>(area.get())) cheeseStorage = owner->packedCheeses;
    if (!cheeseStorage) eng::Log::Error("CheesePacking: the building's area holds no box store");
    if (GoodsShelf* shelf = cheeseShelf.get()) shelf->InitValue(kStartPieces);
    if (PackingMachine* machine = packingMachine.get()) machine->InitValue(this);
    // The porters come after shelf and machine because their trip requests read both. Tags 1 and 2
    // are the ones TryGetPorterWorkPath tells apart.
    if (GoodsPorter* porter = cheesePorter.get()) porter->InitValue(this, 1);
    if (GoodsPorter* porter = boxPorter.get()) porter->InitValue(this, 2);
    if (IsUnlock()) UnlockStatus(true);
}

// Shared by UpdateUnit and UpgradeUnit: speeds and mission levels are applied both ways, while
// isUpgrade adds the upgrade effect for income and is passed on to porters and machine.
void CheesePacking::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    switch (type) {
        case BUnitType::PackingIncome:
            if (isUpgrade) ShowUpgradeBoxFx({3.0f, 3.0f, 7.0f}, eng::Vector3::zero);
            ReportMission(MCType::UpgradePackingEquipment, level);
            break;
        case BUnitType::PackingSpeed: {
            // One product drives both porters and the machine, so they speed up together: a unit
            // value of 150 with a zoom count of 2 gives 300.
            const float mul = GetUnitLvValue(type) * LineStationZoomCount();
            for (const eng::Ref<GoodsPorter>& porter : {cheesePorter, boxPorter})
                if (GoodsPorter* live = porter.get()) live->UpdateSpeed(mul, isUpgrade);
            if (PackingMachine* machine = packingMachine.get()) machine->UpdateSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradePackingSpeed, level);
            break;
        }
        case BUnitType::PackingSlice:
            ReportMission(MCType::UnlockPackingSlice, level);
            break;
        case BUnitType::PackingEquipment:
            ReportMission(MCType::UnlockPackingEquipment, level);
            break;
        default:
            break;
    }
}

void CheesePacking::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void CheesePacking::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void CheesePacking::UpdateBuilding(int id, int level) {
    (void)id;
    if (PackingMachine* machine = packingMachine.get()) machine->UpdateMachineLv(level);
    ReportLineStationLevel(kLevels, level);
}

void CheesePacking::UpgradeBuilding(int id, int level) {
    UpgradeLineStation(*this, kLevels, id, level);
}

void CheesePacking::Unlock(int id) {
    (void)id;
    UnlockLineStation(*this, kLevels);
    ShowOrderButton(true);
}

bool CheesePacking::IsStopMachine() const {
    const PackedCheeses* store = cheeseStorage.get();
    // Counts boxes already stored: 20 of 20 leaves 0 and stops the machine, 19 of 20 does not.
    // Without a store the answer is false.
    return store && store->m_iMaxStorage - store->m_iCurStorage <= 0;
}

bool CheesePacking::TryGetTruckUploadPoint(int upload, PathCell*& putdown) {
    GoodsShelf* shelf = cheeseShelf.get();
    PathCell* point = shelf ? shelf->putDownGoods.get() : nullptr;
    // A point in use is refused, and then putdown stays as it was, so it counts only after true.
    if (!shelf || !shelf->IsEmpty(upload) || !IsUnlock() || !point || point->isUsed) return false;
    putdown = point;
    return true;
}

bool CheesePacking::TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                                         PathCellList& putDownPath) {
    PackedCheeses* store = cheeseStorage.get();
    PackingMachine* machine = packingMachine.get();
    GoodsShelf* shelf = cheeseShelf.get();
    // Asked for both tags: without room for a full load of boxes the cheese porter gets no trip
    // either, so no more cheese enters the machine.
    if (!store || !machine || !store->IsEmpty(workValue)) return false;
    curValue = workValue;
    if (tag == 2) {
        if (!machine->IsEnough(workValue)) return false;
        putUpPath = {machine->putUpPoint};
        putDownPath = {eng::Ref<PathCell>(store->GetPutDownPoint(0))};
        return true;
    }
    if (tag == 1) {
        // A working machine gets no new cheese, as a drop starts a cut.
        if (!shelf || !shelf->IsEnough(workValue) || machine->IsWorking()) return false;
        putUpPath = {shelf->putUpGoods};
        putDownPath = {machine->putDownPoint};
        return true;
    }
    return false;
}

float CheesePacking::PackingIncome() {
    return LineStationIncome(*this, BUnitType::PackingIncome);
}

void CheesePacking::EarnIncome() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    const GoodsPorter* porter = cheesePorter.get();
    const eng::Vector3 at = (porter ? porter->transform() : transform())->position();
    main->AddSceneRescoure(at + eng::Vector3::up * 2.5f, ResourcesType::Money, PackingIncome(),
                           "packing_tip");
}

float CheesePacking::GetIcomeOneMin() {
    if (!IsUnlock()) return 0.0f;
    const float speed = GetUnitLvValue(BUnitType::PackingSpeed) / 100.0f;
    // A table without a speed packs nothing rather than dividing by it.
    if (!(speed > 0.0f)) return 0.0f;
    // A speed value of 200 gives speed 2 and a drop every 8 s; at an income of 10 that is 10 / 8 *
    // 60 = 75 a minute. Waits for cheese or for room in the store are not counted.
    return PackingIncome() / (kDropSeconds / speed) * 60.0f;
}

// ---- CheesePackingArea ----

void CheesePackingArea::InitValue() {
    BAreaBase::InitValue();
    if (PackedCheeses* store = packedCheeses.get())
        store->InitValue(0);
    else
        eng::Log::Error("CheesePackingArea: no box store");
    InitAreaShow();
}

void CheesePackingArea::InitAreaShow() {
    BAreaBase::InitAreaShow();
    // One unlocked building is enough to show the button; with none it is hidden.
    const bool unlocked = std::any_of(lstBuildings.begin(), lstBuildings.end(),
                                      [](const eng::Ref<BuildingBase>& b) { return b && b->IsUnlock(); });
    ShowOrderButton(unlocked);
}

void CheesePackingArea::UnlockBuilding(int buildingId) {
    BAreaBase::UnlockBuilding(buildingId);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

bool CheesePackingArea::TryGetUpLoadPoint(int upload, PathCell*& target) {
    // The first building in list order that accepts the load wins, so a later one gets cheese only
    // when those before it are locked, full or occupied.
    for (const eng::Ref<BuildingBase>& building : lstBuildings)
        if (auto* packing = dynamic_cast<CheesePacking*>(building.get());
            packing && packing->TryGetTruckUploadPoint(upload, target))
            return true;
    return false;
}

bool CheesePackingArea::TryGetUploadPaths(PathCellList& paths, const std::vector<std::any>& lstParam) {
    const PackedCheeses* store = packedCheeses.get();
    const int* count = lstParam.size() > 0 ? std::any_cast<int>(&lstParam[0]) : nullptr;
    const int* index = lstParam.size() > 1 ? std::any_cast<int>(&lstParam[1]) : nullptr;
    if (!store || !count || !index) return false;
    PathCell* point = store->GetPutDownPoint(*index);
    if (store->m_iPrepareStorage >= *count && point && !point->isUsed) paths = {eng::Ref<PathCell>(point)};
    return false;
}

bool CheesePackingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    const bool found = building && building->TryGetUpgradeCameraValue(position, orthographicSize);
    // Added even when no view was found, so the caller's values shift in that case as well: (10,
    // 0, 0) and size 5 become (5, 0, 5) and 8.
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    return found;
}

bool CheesePackingArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* target = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
    if (task == MCType::UnlockPacking) {
        // The first locked building becomes the target; with none left it stays null and the guide
        // is skipped.
        target = nullptr;
        for (const eng::Ref<BuildingBase>& building : lstBuildings)
            if (BuildingBase* live = building.get(); live && !live->IsUnlock()) {
                target = live;
                break;
            }
    } else if (const MissionMgr* missions = MissionMgr::Instance()) {
        const auto unit = missions->dicBuildingMission.find(task);
        if (unit != missions->dicBuildingMission.end()) {
            // The unlocked building with the highest level of the mission's unit wins. Ties keep
            // the earlier one: levels 3, 7, 7 pick the second. If all are at 0, the first building
            // of the list stays the target.
            int best = 0;
            for (const eng::Ref<BuildingBase>& building : lstBuildings)
                if (BuildingBase* live = building.get();
                    live && live->IsUnlock() && live->GetUnitLv(unit->second) > best) {
                    best = live->GetUnitLv(unit->second);
                    target = live;
                }
        }
    }
    // The guide mark, and the view of TryGetUpgradePos; with every building unlocked the view stays.
    if (target) GuideToBuilding(task, target->buildingID, position, orthographicSize);
    return true;
}
