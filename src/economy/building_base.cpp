/*
 * Common behaviour of a building in an area: its unlock state, its level data, the units of its
 * current level and its pooled effects. InitValue has to run first, because the owner and id it
 * sets go into the save keys and level lookups. RefreshUnitDataIds then maps each unit type to a
 * data id, and the unit getters go through that map. The saved levels are not kept here but read
 * through BUpgradeCtrl at each call, so an upgrade shows at once.
 */
#include "economy/building_base.h"

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

// Rows are keyed by their Level, so their order does not matter, and of two rows with the same
// level the later one stays.
void BuildingBase::Init(const std::vector<BuildingLevelData>& datas) {
    LevelData.emplace_back();
    for (const BuildingLevelData& row : datas) LevelData.front()[row.Level] = row;
}

void BuildingBase::InitMore(const std::vector<std::vector<BuildingLevelData>>& datas) {
    for (std::size_t i = 0; i < datas.size(); ++i) {
        LevelData.emplace_back();
        // The map at the same index, which is the new one only when LevelData started out empty.
        for (const BuildingLevelData& row : datas[i]) LevelData[i][row.Level] = row;
    }
}

void BuildingBase::AdShengji(int index) {
    switch (index) {
        case 1:
            shen1();
            break;
        case 2:
            shen2();
            break;
        case 3:
            shen3();
            break;
        case 4:
            shen4();
            break;
        case 5:
            shen5();
            break;
        case 6:
            shen6();
            break;
        default:
            break;
    }
}

// The order matters: the id and owner feed the unit map and the unlock key, and InitUnit walks the
// map. The flag is set last, when all the steps are done.
void BuildingBase::InitValue(BAreaBase* owner, int id) {
    buildingID = id;
    area = owner;
    RefreshUnitDataIds();
    // A building the scene shows built counts as unlocked.
    if (eng::GameObject* built = normal.get(); built && built->activeInHierarchy()) SaveUnlock();
    InitShow();
    InitBuilding();
    InitUnit();
    m_bIsInitValue = true;
}

void BuildingBase::RefreshUnitDataIds() {
    // Cleared before the lookups, so a failed one leaves an empty map and not the units of an
    // earlier level.
    dicUnitDataId.clear();
    BAreaBase* owner = area.get();
    BuildingArea* table = owner ? owner->Data() : nullptr;
    if (!table) return;
    const BuildingModle* row = table->GetBuildingConfig(buildingID);
    if (!row) return;
    // Taken from the store, which is why UpgradeBuilding saves the new level before it calls this
    // method.
    const int level = BUpgradeCtrl::GetBulidingLevel(owner->GetAreaType(), buildingID);
    const std::optional<BuildingLevelMsg> levelRow = table->GetBuildingLevelMsg(row->upgradeTableId, level);
    if (!levelRow) return;
    for (int unitDataId : levelRow->unitDataIDList) {
        const auto type = static_cast<BUnitType>(table->GetUnitIdByData(unitDataId));
        // The map holds one unit for each type. A second unit of the same type is logged and the
        // first one stays.
        if (!dicUnitDataId.TryAdd(type, unitDataId)) eng::Log::Error("已经存在单位，请检查！！");
    }
}

void BuildingBase::InitBuilding() {
    UpdateBuilding(buildingID, BUpgradeCtrl::GetBulidingLevel(OwnerAreaType(), buildingID));
}

void BuildingBase::InitUnit() {
    const BAreaType type = OwnerAreaType();
    // A copy: a station may rebuild the map while it applies a unit.
    const UnitDataIdMap units = dicUnitDataId;
    // The level passed is already clamped, so a unit that was never saved starts at its lower
    // limit.
    for (const auto& [unitType, unitDataId] : units)
        UpdateUnit(unitDataId, BUpgradeCtrl::GetUnitLevel(type, unitDataId));
}

// Changes only what the scene shows; SaveUnlock is what records the state.
void BuildingBase::UnlockStatus(bool unlocked) {
    if (eng::GameObject* built = normal.get()) built->SetActive(unlocked);
    if (eng::GameObject* locked = lockMask.get()) locked->SetActive(!unlocked);
}

void BuildingBase::SaveUnlock() {
    DataMgr::SetInt(SaveTags::GetBUnlockTag(OwnerAreaType(), buildingID), 1);
}

bool BuildingBase::IsUnlock() {
    // With no owner set yet, the area is looked up among the parents. Otherwise the key would be
    // built for BAreaType::Default.
    if (!area) area = GetComponentInParent<BAreaBase>(true);
    return DataMgr::GetInt(SaveTags::GetBUnlockTag(OwnerAreaType(), buildingID), 0) == 1;
}

// The plain answer is that there is no path. The outputs are left untouched, so a caller may use
// them only after true.
bool BuildingBase::TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                                        PathCellList& putDownPath) {
    (void)tag, (void)workValue, (void)curValue, (void)putUpPath, (void)putDownPath;
    return false;
}

bool BuildingBase::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    eng::Transform* centre = cameraCenter.get();
    if (!centre) {
        position = eng::Vector3::zero;
        orthographicSize = 0.0f;
        return false;
    }
    // The view point is offset from the centre: a centre at (10, 0, 5) gives (17, 0, -2).
    position = centre->position() + eng::Vector3(7.0f, 0.0f, -7.0f);
    orthographicSize = 20.0f;
    return true;
}

void BuildingBase::UpgradeCameraAni(MCType task, BAreaType areaType, int id, CallBack callback) {
    (void)task;
    if (MainMgr* main = MainMgr::Instance()) main->UpdateUpgradeCamera(areaType, id, std::move(callback));
    // The panel comes back after one second, whether or not a MainMgr took the callback. The
    // lambda keeps the area and id by value and does not touch this building.
    Timer::DelayTimer(this, 1.0f,
                      [areaType, id] { BUpgradeCtrl::Instance()->RecoverUpgradePanel(areaType, id); });
}

float BuildingBase::GetUnitLvValue(BUnitType type) {
    const int* unitDataId = dicUnitDataId.Find(type);
    if (!unitDataId) return 0.0f;
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(OwnerAreaType(), *unitDataId);
    return row ? row->value : 0.0f;
}

int BuildingBase::GetUnitLv(BUnitType type) {
    const int* unitDataId = dicUnitDataId.Find(type);
    return unitDataId ? BUpgradeCtrl::GetUnitLevel(OwnerAreaType(), *unitDataId) : 0;
}

// 0 means that the building has no such unit, while a unit below its first milestone gives 1.
float BuildingBase::GetUnitLvMutiply(BUnitType type) {
    const int* unitDataId = dicUnitDataId.Find(type);
    return unitDataId ? BUpgradeCtrl::GetMutiply(OwnerAreaType(), *unitDataId) : 0.0f;
}

// Unlike the getters above, a missing type is logged here, since a caller asking for the id
// expects the unit to exist.
int BuildingBase::GetDataId(BUnitType type) const {
    if (const int* unitDataId = dicUnitDataId.Find(type)) return *unitDataId;
    eng::Log::Format(eng::LogLevel::Error, "BuildingBase {}: no unit of type {}", buildingID,
                     eng::EnumName(type));
    return 0;
}

void BuildingBase::ShowUpgradeBoxFx(eng::Vector3 localScale, eng::Vector3 localPosition) {
    ShowPooledFx(G::Res_Fx_Box.c_str(), 2.0f, localScale, localPosition);
}

void BuildingBase::ShowUnlockSmokeFx(eng::Vector3 localScale, eng::Vector3 localPosition) {
    ShowPooledFx(G::Res_Fx_Smoke.c_str(), 3.0f, localScale, localPosition);
}

void BuildingBase::ShowPooledFx(const char* pool, float lifetime, eng::Vector3 localScale,
                                eng::Vector3 localPosition) {
    eng::GameObject* effect = GameObjectPoolMgr::instance()->GetGameObject(pool, lifetime);
    if (!effect) return;
    // A pooled object may still carry the parent and pose of its last use, so the parent,
    // position, rotation and scale are all set again.
    eng::Transform* place = effect->transform();
    place->SetParent(transform(), false);
    place->SetLocalPosition(localPosition);
    place->SetLocalRotation(eng::Quaternion::identity);
    place->SetLocalScale(localScale);
}

// Without an owner the result is Default, and save keys built from it then belong to that area.
BAreaType BuildingBase::OwnerAreaType() const {
    if (BAreaBase* owner = area.get()) return owner->GetAreaType();
    return BAreaType::Default;
}
