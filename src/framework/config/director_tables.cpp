/*
 * Answers questions about managers' levels and effects by following keys from row to row through
 * the configuration root that DataMgr hands out. A manager row names its level table by
 * upgradeDataId, the table finds the level, and the level row names its effect rows. The level
 * lookups find nothing until the table's Init has run, which GameData does while it builds its own
 * lookups.
 */
#include "framework/config/director_tables.h"

#include "framework/config/config_json_read.h"

#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

namespace {

const DirectorEffect* EffectAt(const DirectorUpgradeData& data, int index) {
    // The sign is tested first, since a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(data.effect.size())) return nullptr;
    // Null while no root is loaded; callers then get an empty text instead of a crash.
    const GameData* root = DataMgr::gd();
    return root ? root->dicDirectorEffects.Find(data.effect[static_cast<size_t>(index)]) : nullptr;
}

}  // namespace

std::string DirectorUpgradeData::GetEffectExplain(int index) const {
    const DirectorEffect* effectRow = EffectAt(*this, index);
    return effectRow ? effectRow->effectExplain : std::string();
}

std::string DirectorUpgradeData::GetEffectIconName(int index) const {
    const DirectorEffect* effectRow = EffectAt(*this, index);
    return effectRow ? effectRow->effectIcon : std::string();
}

void DirectorUpgradeTable::Init() {
    dicUpgradeDatas.clear();
    // The map holds addresses of elements of upgradeDatas, so Init must run again after that
    // vector is copied, grown or reassigned.
    for (DirectorUpgradeData& row : upgradeDatas) dicUpgradeDatas[row.level] = &row;
}

bool DirectorUpgradeTable::TryGetUpgradeData(int level, DirectorUpgradeData*& data) const {
    // A miss also sets `data` to null, so no earlier pointer survives in the caller's variable.
    data = dicUpgradeDatas.Find(level);
    return data != nullptr;
}

int DirectorUpgradeTable::GetMaxLevel() const {
    // Takes the last row without searching for the highest level, hence the rows must stay in
    // level order.
    return upgradeDatas.empty() ? 0 : upgradeDatas.back().level;
}

bool DirectorData::TryGetUpgradeData(int level, DirectorUpgradeData*& data) const {
    data = GetUpgradeData(level);
    return data != nullptr;
}

DirectorUpgradeData* DirectorData::GetUpgradeData(int level) const {
    const GameData* root = DataMgr::gd();
    const DirectorUpgradeTable* table = root ? root->dicDirectorUpgradeTables.Find(upgradeDataId) : nullptr;
    return table ? table->dicUpgradeDatas.Find(level) : nullptr;
}

int DirectorData::GetMaxLv() const {
    const GameData* root = DataMgr::gd();
    const DirectorUpgradeTable* table = root ? root->dicDirectorUpgradeTables.Find(upgradeDataId) : nullptr;
    return table ? table->GetMaxLevel() : 0;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(DirectorUpgradeData, level, effect, effectValues, needCoin, needExp, needBuildLevel,
                needLevelType, needLevelCount, needUpgradeType)
ENG_JSON_DEFINE(DirectorUpgradeTable, id, upgradeDatas)
ENG_JSON_DEFINE(DirectorEffect, effect, effectIcon, effectExplain)
ENG_JSON_DEFINE(DirectorData, id, name, headIconName, saveTag, unlockCount, employType, employCondition,
                buildId, dec, quality, upgradeDataId)
ENG_JSON_DEFINE(DirectorUIConfig, id, icon, title, lstDirector)
