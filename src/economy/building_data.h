#pragma once
// The older level rows of the Head Factory's progress strips. They come with the scene and the data hub, not
// with the JSON tables.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Material;
}

struct BuildingNumericalValue {
    // "MilkCan1", "MilkCan2" or "SoakNumber".
    std::string Des;
    int Value = 0;
};

struct BuildingLevelData {
    int Level = 0;
    int NeedStartNumber = 0;
    int NeedElectricNumber = 0;
    int NeedCoinNumber = 0;
    int OffsetLevelValue = 0;
    // Per unit: the level maximum of this strip level.
    std::vector<int> MaxLevel;
    std::vector<BuildingNumericalValue> buildingNumericalValues;
};

struct BuildingUpgradData {
    std::string BuildingName;
    std::vector<BuildingLevelData> buildingLevelDatas;
};

struct BuildingData {
    std::vector<BuildingUpgradData> buildingUpgradDatas;
    std::map<std::string, BuildingUpgradData> buildingdataDic;

    // A later entry of a name replaces an earlier one.
    void Init() {
        buildingdataDic.clear();
        for (const BuildingUpgradData& data : buildingUpgradDatas) buildingdataDic[data.BuildingName] = data;
    }
};

// Nothing reads it.
struct BuildingUnlockData {
    std::string UnlockName;
    int Page = 0;
    std::string NeedBuildingName;
    int LvIndex = 0;
    int NeedBuildingLevel = 0;
    int UnlockMoneyNumber = 0;
};

// Objects shown from a building level on.
struct BuildingUpgradObject {
    int Level = 0;
    std::vector<eng::Ref<eng::GameObject>> building;
};

// Nothing reads it.
struct BuildingUpgradMaterial {
    int Level = 0;
    std::vector<std::shared_ptr<eng::Material>> material;
    std::vector<int> MaterialIndex;
    std::vector<eng::Ref<eng::GameObject>> building;
};
