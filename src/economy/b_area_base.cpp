/*
 * Registers an area with the scene controller by type, loads its configuration table, and matches
 * its buildings to the table's rows. Later upgrades and unlocks are passed on to the buildings by
 * id. InitValue has to run before InitAreaShow, which reads the table InitValue stored. The guide
 * methods find a camera view for a task and tell the upgrade screen about it.
 */
#include "economy/b_area_base.h"

#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/mission_guide_tag.h"
#include "engine/platform/log.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "screens/upgrade_panel.h"

void BAreaBase::Awake() {
    MainMgr* main = MainMgr::Instance();
    if (!main) {
        eng::Log::Format(eng::LogLevel::Warning, "BAreaBase: no scene controller to register area {} with",
                         eng::EnumName(GetAreaType()));
        return;
    }
    // Indexing the map creates an empty entry for a type not seen before, and the reference lets
    // the next test fill it in place.
    eng::Ref<BAreaBase>& slot = main->dicBuildingAreas[GetAreaType()];
    // The first area of a type wins; an area that is gone leaves its place free.
    if (!slot) slot = this;
}

void BAreaBase::Start() {
    // A virtual call, so a concrete area's own setup runs from here.
    InitValue();
}

void BAreaBase::OnEnable() {
    HideAllTaskGuides();
}

void BAreaBase::InitValue() {
    const GameData* root = DataMgr::gd();
    m_cAreaData = root ? root->GetAreaData(static_cast<int>(GetAreaType())) : nullptr;
}

// The base has no view: it returns false and leaves both outputs as they were, so callers must
// test the result before using them.
bool BAreaBase::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    (void)task, (void)position, (void)orthographicSize;
    return false;
}

bool BAreaBase::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId, (void)position, (void)orthographicSize;
    return false;
}

// Asks the area for a view first and the building second. The upgrade screen is told about the
// task only after one of them succeeds, so a failed call leaves its guide unchanged.
bool BAreaBase::GuideToBuilding(MCType task, int buildingId, eng::Vector3& position,
                                float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    if (!building) return false;
    if (!TryGetUpgradePos(buildingId, position, orthographicSize) &&
        !building->TryGetUpgradeCameraValue(position, orthographicSize))
        return false;
    SetGuideInfo(task, 0.0f, 0.0f);
    return true;
}

void BAreaBase::SetGuideInfo(MCType task, float x, float y) {
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, x, y);
}

// Uses the first list entry's id; an empty list or an empty first reference gives false.
bool BAreaBase::GuideToFirstBuilding(MCType task, eng::Vector3& position, float& orthographicSize) {
    const BuildingBase* first = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
    return first && GuideToBuilding(task, first->buildingID, position, orthographicSize);
}

void BAreaBase::HideTaskGuide() {
    UpgradePanel* panel = UpgradePanel::Instance();
    if (!panel) return;
    if (eng::GameObject* marker = panel->taskGuild.get()) marker->SetActive(false);
    // Cleared even when the panel has no marker object.
    panel->curMCType = MCType::None;
}

void BAreaBase::HideAllTaskGuides() {
    for (auto& [key, marker] : m_dicTaskGuide)
        if (MissionGuideTag* tag = marker.get()) tag->SetActive(false);
}

void BAreaBase::InitAreaShow() {
    BuildingArea* table = m_cAreaData;
    if (!table) {
        eng::Log::Format(eng::LogLevel::Error, "不存在该数据 {}", eng::EnumName(GetAreaType()));
        return;
    }
    // Buildings and rows are paired by index, so the list order matters. An empty entry is skipped
    // but keeps its place, and later buildings still get their own rows. With 3 buildings and 2
    // rows, index 2 is logged and left without setup.
    for (std::size_t i = 0; i < lstBuildings.size(); ++i) {
        BuildingBase* building = lstBuildings[i].get();
        if (!building) continue;
        if (i >= table->buildingModles.size()) {
            eng::Log::Format(
                eng::LogLevel::Error,
                "BAreaBase {}: building {} has no row in the area table ({} rows); it is not set up",
                eng::EnumName(GetAreaType()), i, table->buildingModles.size());
            continue;
        }
        building->InitValue(this, table->buildingModles[i].id);
    }
}

// Forwards to every building with the id, where GetBuilding stops at the first; an unknown id does
// nothing. UpgradeBuilding and UnlockBuilding follow the same rule.
void BAreaBase::UpgradeUnit(int buildingId, int unitDataId, int level) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (BuildingBase* building = entry.get(); building && building->buildingID == buildingId)
            building->UpgradeUnit(unitDataId, level);
}

void BAreaBase::UpgradeBuilding(int buildingId, int level) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (BuildingBase* building = entry.get(); building && building->buildingID == buildingId)
            building->UpgradeBuilding(buildingId, level);
}

void BAreaBase::UnlockBuilding(int buildingId) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (BuildingBase* building = entry.get(); building && building->buildingID == buildingId)
            building->Unlock(buildingId);
}

BuildingBase* BAreaBase::GetBuilding(int buildingId) {
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (BuildingBase* building = entry.get(); building && building->buildingID == buildingId)
            return building;
    return nullptr;
}
