#pragma once
// Manager rows: managers, their level tables, effect rows and the managers screen's groups.

#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/row_index.h"

// One level of a manager: the buff at this level and the price of the next.
struct DirectorUpgradeData {
    int level = 0;
    // Keys of DirectorEffect rows, one per effect shown.
    std::vector<std::string> effect;
    // Parallel to `effect`; the first value / 10000 is the buff at this level.
    std::vector<int> effectValues;
    int needCoin = 0;
    int needExp = 0;
    int needBuildLevel = 0;
    std::string needLevelType;
    int needLevelCount = 0;
    std::string needUpgradeType;

    // The explanation key and icon name of effect `index`, through the loaded effect rows; empty when either
    // is missing.
    std::string GetEffectExplain(int index) const;
    std::string GetEffectIconName(int index) const;
};
ENG_JSON_DECLARE(DirectorUpgradeData);

struct DirectorUpgradeTable {
    int id = 0;
    // In level order.
    std::vector<DirectorUpgradeData> upgradeDatas;
    RowIndex<int, DirectorUpgradeData> dicUpgradeDatas;

    void Init();
    bool TryGetUpgradeData(int level, DirectorUpgradeData*& data) const;
    // The level of the last row; 0 for an empty table.
    int GetMaxLevel() const;
};
ENG_JSON_DECLARE(DirectorUpgradeTable);

struct DirectorEffect {
    std::string effect;
    // In the sprite atlas "Normal".
    std::string effectIcon;
    std::string effectExplain;
};
ENG_JSON_DECLARE(DirectorEffect);

// One manager.
struct DirectorData {
    int id = 0;
    std::string name;
    std::string headIconName;
    // Above 0: level and cards live in the preference store, shared by both worlds.
    int saveTag = 0;
    // Cards needed to hire when the level table has no row for level 0.
    int unlockCount = 0;
    // "star", "level", "activity" or "workshop".
    std::string employType;
    int employCondition = 0;
    int buildId = 0;
    std::string dec;
    DQuality quality = DQuality::None;
    int upgradeDataId = 0;

    // Through the loaded configuration's level table of this manager.
    bool TryGetUpgradeData(int level, DirectorUpgradeData*& data) const;
    DirectorUpgradeData* GetUpgradeData(int level) const;
    int GetMaxLv() const;
};
ENG_JSON_DECLARE(DirectorData);

// One group of managers on the managers or workshop screen.
struct DirectorUIConfig {
    int id = 0;
    std::string icon;
    std::string title;
    std::vector<int> lstDirector;
};
ENG_JSON_DECLARE(DirectorUIConfig);
