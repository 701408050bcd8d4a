#include "framework/save/save_tags.h"

#include <fmt/format.h>

#include "framework/save/data_mgr.h"

std::string SaveTags::WordTag() {
    return std::to_string(DataMgr::CurrentWorldId());
}

std::string SaveTags::GetBLevelTag(int areaId, int buildingId) {
    return fmt::format("st_building_level_{}_{}_{}", WordTag(), areaId, buildingId);
}

std::string SaveTags::GetBUnitLevelTag(int unitId, int dataId) {
    return fmt::format("st_unit_level_{}_{}_{}", WordTag(), unitId, dataId);
}

std::string SaveTags::GetBUnlockTag(BAreaType bAreaType, int buildId) {
    return fmt::format("st_building_unlock_{}_{}_{}", WordTag(), eng::EnumName(bAreaType), buildId);
}
