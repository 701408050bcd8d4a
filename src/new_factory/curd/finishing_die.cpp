/*
 * Joins the pressing building's arm, die machine, goods shelf and porter, and keeps the case slots
 * of its area. The porter carries finished pieces from the machine to the shelf, where loaders are
 * sent by TryGetLoadPoint; a full shelf halts the machine through IsStopMachine. In the area,
 * trucks bring full cases and take empty ones while the arm does the reverse. The TryGet methods
 * offer a slot's point, and the path events registered in InitValue change the count and the model
 * when those points fire.
 */
#include "new_factory/curd/finishing_die.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/station_units.h"
#include "new_factory/curd/die_machine.h"
#include "new_factory/curd/mechanical_arm.h"
#include "new_factory/line_station_levels.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/goods_shelf.h"

namespace {

const LineStationLevels kLevels{MCType::UpgradePressing,
                                MCType::UnlockPressing,
                                BAreaType::FinishingDie,
                                {5.0f, 5.0f, 5.0f},
                                {0.0f, 0.0f, 0.0f}};

}  // namespace

// ---- FinishingDie ----

void FinishingDie::InitShow() {
    dieArea = dynamic_cast<FinishingDieArea*>(area.get());
    FinishingDieArea* owner = dieArea.get();
    if (!owner)
        eng::Log::Error("FinishingDie: the building's area is not a FinishingDieArea; its arm has no rail");
    if (MechanicalArm* arm = mechanicalArm.get())
        arm->InitValue(this, owner ? owner->railPath.get() : nullptr);
    if (DieMachine* machine = dieMachine.get()) machine->InitValue(this);
    if (GoodsShelf* shelf = goodsShelf.get()) shelf->InitValue(0);
    if (GoodsPorter* porter = goodsPorter.get()) porter->InitValue(this, 1);
    if (IsUnlock()) UnlockStatus(true);
    BuildingName = "FinishingDie";
}

void FinishingDie::UpdateBuilding(int id, int level) {
    (void)id;
    // Needs InitShow to have run first, since DieMachine::InitValue hides the sets that this
    // shows.
    if (DieMachine* machine = dieMachine.get()) machine->UpdateMachineLv(level);
    ReportLineStationLevel(kLevels, level);
}

void FinishingDie::UpgradeBuilding(int id, int level) {
    UpgradeLineStation(*this, kLevels, id, level);
}

// Shared by UpdateUnit and UpgradeUnit: isUpgrade adds the effect, while the level is reported to
// the missions in both cases. Other unit types change nothing.
void FinishingDie::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type == BUnitType::DieSpeed) {
        // One factor drives porter, machine and arm, so they stay in step: a unit value of 1.5
        // with a zoom of 2 gives 3 for all three.
        const float mul = GetUnitLvValue(type) * LineStationZoomCount();
        if (GoodsPorter* porter = goodsPorter.get()) porter->UpdateSpeed(mul, isUpgrade);
        if (DieMachine* machine = dieMachine.get()) machine->UpdateSpeed(mul, isUpgrade);
        if (MechanicalArm* arm = mechanicalArm.get()) arm->UpdateSpeed(mul, isUpgrade);
        if (isUpgrade) ShowUpgradeBoxFx({12.0f, 3.0f, 6.0f}, eng::Vector3::zero);
        ReportMission(MCType::UpgradePressingSpeed, level);
    } else if (type == BUnitType::DieIncome) {
        // No value is passed on here, because PressingIncome is worked out anew at each pressing.
        if (isUpgrade) ShowUpgradeBoxFx({12.0f, 3.0f, 6.0f}, eng::Vector3::zero);
        ReportMission(MCType::UpgradePressingEquipment, level);
    }
}

void FinishingDie::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void FinishingDie::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void FinishingDie::Unlock(int id) {
    (void)id;
    UnlockLineStation(*this, kLevels);
}

// Offers a trip from the end of the die line to the shelf. The paths are filled only on success,
// but curValue is already set when too few pieces are ready: with a workValue of 4 and 3 pieces it
// holds 4 and the result is false.
bool FinishingDie::TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                                        PathCellList& putDownPath) {
    (void)tag;
    GoodsShelf* shelf = goodsShelf.get();
    DieMachine* machine = dieMachine.get();
    // Only a trip the shelf has room for: a carry put onto a shelf with less room would be lost.
    if (!shelf || !machine || !shelf->IsEmpty(workValue)) return false;
    curValue = workValue;
    if (machine->m_iCurMilks < workValue) return false;
    // The pick-up at putUpPoint lowers m_iCurMilks through the machine's ReduceMilkLump; nothing
    // is reserved here.
    putUpPath = {machine->putUpPoint};
    putDownPath = {shelf->putDownGoods};
    return true;
}

float FinishingDie::PressingIncome() {
    return LineStationIncome(*this, BUnitType::DieIncome);
}

void FinishingDie::EarnIncome(eng::Vector3 position) {
    if (MainMgr* main = MainMgr::Instance())
        main->AddSceneRescoure(position, ResourcesType::Money, PressingIncome(), "pressing_tip");
}

float FinishingDie::GetIcomeOneMin() {
    if (!IsUnlock()) return 0.0f;
    // An estimate from the unit values, not from payments made. Income 100, speed 1.5 and zoom 1
    // give 1.5 * (100 / 30 * 60) = 300.
    return GetUnitLvValue(BUnitType::DieSpeed) * LineStationZoomCount() *
           (GetUnitLvValue(BUnitType::DieIncome) / 30.0f * 60.0f);
}

// Writes point only on success, so the caller's value survives a refusal. isUsed is read but not
// set here.
bool FinishingDie::TryGetUploadGoodsPoint(int load, PathCell*& point) {
    GoodsShelf* shelf = goodsShelf.get();
    PathCell* putUp = shelf ? shelf->putUpGoods.get() : nullptr;
    if (!IsUnlock() || !putUp || !shelf->IsEnough(load) || putUp->isUsed) return false;
    point = putUp;
    return true;
}

bool FinishingDie::IsStopMachine() const {
    // Without a shelf the line never stops. DieItem asks this at each physics step and
    // TryStartDiePressing before each start.
    const GoodsShelf* shelf = goodsShelf.get();
    return shelf && shelf->IsFull();
}

bool FinishingDie::TryStartDieMachine() {
    DieMachine* machine = dieMachine.get();
    return machine && machine->TryStartDiePressing();
}

// ---- FinishingDieArea ----

namespace {

TransportCase* SlotOf(eng::Transform* parent) {
    return parent ? parent->gameObject()->GetComponent<TransportCase>() : nullptr;
}

// The model's visibility is the record of whether a slot holds a case; a slot without a model
// counts as not shown.
bool SlotShown(const TransportCase& slot) {
    const eng::GameObject* model = slot.modle.get();
    return model && model->activeSelf();
}

}  // namespace

void FinishingDieArea::InitValue() {
    NewFactoryArea::InitValue();
    m_iMaxGrabCases = static_cast<int>(lstGrabCases.size());
    m_iMaxEmptyCases = static_cast<int>(lstEmptyCases.size());
    m_iCurGrabCases = 0;
    m_iCurEmptyCases = kStartEmptyCases;
    for (const eng::Ref<TransportCase>& entry : lstGrabCases) {
        TransportCase* slot = entry.get();
        if (!slot) continue;
        slot->SetShow(false);
        // The handler is given a transform, from which SlotOf finds the slot to show or hide. Full
        // cases leave by the arm's point and arrive by the truck's; for the empty cases below it
        // is the other way round.
        if (PathCell* arm = slot->armPoint.get())
            arm->AddPathEventInParent(this, [this](eng::Transform* parent) { PutUpFullCase(parent); });
        if (PathCell* truck = slot->truckPoint.get())
            truck->AddPathEventInParent(this, [this](eng::Transform* parent) { PutDownFullCase(parent); });
    }
    for (std::size_t i = 0; i < lstEmptyCases.size(); ++i) {
        TransportCase* slot = lstEmptyCases[i].get();
        if (!slot) continue;
        slot->SetShow(static_cast<int>(i) < kStartEmptyCases);
        if (PathCell* arm = slot->armPoint.get())
            arm->AddPathEventInParent(this, [this](eng::Transform* parent) { PutDownEmptyCase(parent); });
        if (PathCell* truck = slot->truckPoint.get())
            truck->AddPathEventInParent(this, [this](eng::Transform* parent) { PutUpEmptyCase(parent); });
    }
    if (m_iMaxEmptyCases < kStartEmptyCases)
        eng::Log::Warning("FinishingDieArea: fewer than three empty-case slots for the three empty cases");
}

void FinishingDieArea::UnlockBuilding(int buildingId) {
    BAreaBase::UnlockBuilding(buildingId);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

// Count and model change together because the TryGet methods check both; the clamp keeps the count
// between 0 and the number of slots. The three handlers below follow the same rule.
void FinishingDieArea::PutDownFullCase(eng::Transform* parent) {
    m_iCurGrabCases = std::clamp(m_iCurGrabCases + 1, 0, m_iMaxGrabCases);
    if (TransportCase* slot = SlotOf(parent)) slot->SetShow(true);
}

void FinishingDieArea::PutUpFullCase(eng::Transform* parent) {
    if (TransportCase* slot = SlotOf(parent)) slot->SetShow(false);
    m_iCurGrabCases = std::clamp(m_iCurGrabCases - 1, 0, m_iMaxGrabCases);
}

void FinishingDieArea::PutDownEmptyCase(eng::Transform* parent) {
    m_iCurEmptyCases = std::clamp(m_iCurEmptyCases + 1, 0, m_iMaxEmptyCases);
    if (TransportCase* slot = SlotOf(parent)) slot->SetShow(true);
}

void FinishingDieArea::PutUpEmptyCase(eng::Transform* parent) {
    if (TransportCase* slot = SlotOf(parent)) slot->SetShow(false);
    m_iCurEmptyCases = std::clamp(m_iCurEmptyCases - 1, 0, m_iMaxEmptyCases);
}

bool FinishingDieArea::TryGetFullCasesPoint(PathCell*& point) {
    if (m_iCurGrabCases <= 0) return false;
    // Searched from the back, while trucks fill from the front: with slots 0 and 1 of 3 shown, the
    // arm is offered 1 and a truck 2.
    for (auto it = lstGrabCases.rbegin(); it != lstGrabCases.rend(); ++it) {
        TransportCase* slot = it->get();
        PathCell* arm = slot ? slot->armPoint.get() : nullptr;
        if (arm && SlotShown(*slot) && !arm->isUsed) {
            point = arm;
            return true;
        }
    }
    return false;
}

bool FinishingDieArea::TryGetNullFullCasesPoint(PathCell*& point) {
    if (m_iCurGrabCases >= m_iMaxGrabCases) return false;
    for (const eng::Ref<TransportCase>& entry : lstGrabCases) {
        TransportCase* slot = entry.get();
        PathCell* truck = slot ? slot->truckPoint.get() : nullptr;
        if (truck && !SlotShown(*slot) && !truck->isUsed) {
            point = truck;
            return true;
        }
    }
    return false;
}

// Unlike full cases, empty ones are offered from the front, and at the truck's point.
bool FinishingDieArea::TryGetEmptyCasesPoint(PathCell*& point) {
    if (m_iCurEmptyCases <= 0) return false;
    for (const eng::Ref<TransportCase>& entry : lstEmptyCases) {
        TransportCase* slot = entry.get();
        PathCell* truck = slot ? slot->truckPoint.get() : nullptr;
        if (truck && SlotShown(*slot) && !truck->isUsed) {
            point = truck;
            return true;
        }
    }
    return false;
}

bool FinishingDieArea::TryGetNullEmptyCasesPoint(PathCell*& point) {
    if (m_iCurEmptyCases >= m_iMaxEmptyCases) return false;
    for (const eng::Ref<TransportCase>& entry : lstEmptyCases) {
        TransportCase* slot = entry.get();
        PathCell* arm = slot ? slot->armPoint.get() : nullptr;
        // A hidden model alone is not enough: an arm point already in use is passed over, and the
        // next hidden slot is tried.
        if (arm && !SlotShown(*slot) && !arm->isUsed) {
            point = arm;
            return true;
        }
    }
    return false;
}

// Buildings are tried in list order and the first that can serve the load wins; those that are not
// a FinishingDie are skipped.
bool FinishingDieArea::TryGetLoadPoint(int load, PathCell*& target) {
    for (const eng::Ref<BuildingBase>& building : lstBuildings)
        if (auto* die = dynamic_cast<FinishingDie*>(building.get());
            die && die->TryGetUploadGoodsPoint(load, target))
            return true;
    return false;
}
