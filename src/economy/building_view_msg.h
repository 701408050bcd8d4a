#pragma once
// What the upgrade screen shows of a building and of each of its units; made by BUpgradeCtrl.

#include <string>
#include <vector>

namespace eng {
class Sprite;
}

struct BuildingViewMsg {
    int id = 0;
    std::string name;
    int curLv = 0;
    // Star needed for the next building level.
    int lockStar = 0;
    // 0 to 1: how far the units have come between their minimum and maximum levels.
    float progress = 0.0f;
    bool isMaxLv = false;
    // Prices of the next building level.
    int coinCost = 0;
    int electricCost = 0;
    int achievementCost = 0;
};

struct UnitViewMsg {
    // The unit data id.
    int id = 0;
    // The unit type.
    int unitId = 0;
    const eng::Sprite* headIcon = nullptr;
    std::string name;
    std::string dec;
    int unlockCost = 0;
    // The unit's manager limit row; 0 or less for none.
    int limitId = 0;
    int effectId = 0;
    // The manager whose level holds the unit back.
    std::string needCardName;
    int mutiplysCount = 0;
    std::vector<float> mutiplys;
    std::string unitType;
    bool usePurpleBg = false;
    int curLv = 0;
    int maxLv = 0;
    float progress = 0.0f;
    std::string strShowValue;
    // The price of the next level.
    float upgradeCost = 0.0f;
    bool isUnlock = false;
    bool canUpgrade = true;
    // The manager level needed to go on.
    int limitLv = 0;
    float nextVlue = 0.0f;
    float curVlue = 0.0f;
};
