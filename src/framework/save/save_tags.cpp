/*
 * Builds the save keys that carry a world id. The short overloads add the current world and pass
 * on to the long ones, so the text layout of a key stands in one place.
 */
#include "framework/save/save_tags.h"

#include <fmt/format.h>

#include "framework/save/data_mgr.h"

std::string SaveTags::WordTag() {
    return std::to_string(DataMgr::CurrentWorldId());
}

std::string SaveTags::GetBLevelTag(int areaId, int buildingId) {
    return GetBLevelTag(areaId, buildingId, DataMgr::CurrentWorldId());
}

std::string SaveTags::GetBUnitLevelTag(int unitId, int dataId) {
    return GetBUnitLevelTag(unitId, dataId, DataMgr::CurrentWorldId());
}

std::string SaveTags::GetBUnlockTag(BAreaType bAreaType, int buildId) {
    return GetBUnlockTag(bAreaType, buildId, DataMgr::CurrentWorldId());
}

std::string SaveTags::GetBLevelTag(int areaId, int buildingId, int worldId) {
    // The world comes last in the arguments but first in the key: area 2, building 5, world 1 give
    // "st_building_level_1_2_5".
    return fmt::format("st_building_level_{}_{}_{}", worldId, areaId, buildingId);
}

std::string SaveTags::GetBUnitLevelTag(int unitId, int dataId, int worldId) {
    return fmt::format("st_unit_level_{}_{}_{}", worldId, unitId, dataId);
}

std::string SaveTags::GetBUnlockTag(BAreaType bAreaType, int buildId, int worldId) {
    // The area goes in by name, so renaming a member of the enum changes the keys.
    return fmt::format("st_building_unlock_{}_{}_{}", worldId, eng::EnumName(bAreaType), buildId);
}
