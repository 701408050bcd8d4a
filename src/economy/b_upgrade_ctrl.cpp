#include "economy/b_upgrade_ctrl.h"

#include "engine/platform/log.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

int BUpgradeCtrl::GetBulidingLevel(BAreaType area, int buildingId) {
    const GameData* root = DataMgr::gd();
    if (!root || !root->GetAreaData(static_cast<int>(area))) {
        eng::Log::Error("不存在该数据 " + eng::EnumName(area));
        return 0;
    }
    return DataMgr::GetInt(SaveTags::GetBLevelTag(static_cast<int>(area), buildingId), 1);
}

int BUpgradeCtrl::GetBulidingLevel(int buildingId) {
    const GameData* root = DataMgr::gd();
    const BuildingModle* building = root ? root->dicBuildingConfigs.Find(buildingId) : nullptr;
    if (!building) {
        eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", buildingId);
        return 0;
    }
    return GetBulidingLevel(building->areaType, buildingId);
}
