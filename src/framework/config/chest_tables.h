#pragma once
// Chest rows: chest kinds, their items and the per-type card exclusions.

#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/res_data.h"

// One chest kind; the row of each chest type has the type's number as id.
struct TreasureChestData {
    // Parsed from chestTypeStr when that is not empty.
    ChestType chestType = ChestType::None;
    int id = 0;
    std::string chestTypeStr;
    std::string name;
    std::string icon;
    std::string modle;
    // The cards of each kind that one chest gives in all, shared among its card items.
    int rareCardCount = 0;
    int epicCardCount = 0;
    ResourcesUsed openCost;
    // ChestItem ids, in display order.
    std::vector<int> itemIdList;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(TreasureChestData);

struct ChestItem {
    // Parsed from chestItemType.
    ChestItemType itemType = ChestItemType::None;
    int id = 0;
    std::string chestItemType;
    std::string name;
    // Money and coins: the draw's range, maximum excluded. Cards: minCount > 0 enables the item, maxCount
    // caps its cards while they are spread.
    int minCount = 0;
    int maxCount = 0;
    int specifiedCardId = 0;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(ChestItem);

// Managers that chests of one type never draw; the row under Almost applies to every chest.
struct ChestBlacklist {
    // Parsed from chestTypeStr.
    ChestType chestType = ChestType::None;
    std::string chestTypeStr;
    std::vector<int> lstCard;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(ChestBlacklist);

// "GameData/ABTest/chest_abtest": chest rows that replace those of the same id when the switch is on.
struct ABTestChest {
    std::vector<TreasureChestData> chests;
};
ENG_JSON_DECLARE(ABTestChest);
