/*
 * Binds chest rows, chest items and blacklists to JSON and, once a row's fields are read, turns
 * its enumeration text into the enum value that the lookups use.
 */
#include "framework/config/chest_tables.h"

#include "framework/config/config_json_read.h"

void TreasureChestData::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    // The binding reads chestType too, so a text that is empty or names no member leaves the value
    // read from the row.
    if (auto type = config_json::ParseEnumText<ChestType>(chestTypeStr, "chestTypeStr", context))
        chestType = *type;
}

void ChestItem::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    // The text is chestItemType here; the parsed value goes to itemType.
    if (auto type = config_json::ParseEnumText<ChestItemType>(chestItemType, "chestItemType", context))
        itemType = *type;
}

void ChestBlacklist::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ChestType>(chestTypeStr, "chestTypeStr", context))
        chestType = *type;
}

// ---- JSON bindings ----

DAIRY_JSON_DEFINE_AFTER_READ(TreasureChestData, chestType, id, chestTypeStr, name, icon, modle, rareCardCount,
                             epicCardCount, openCost, itemIdList)
DAIRY_JSON_DEFINE_AFTER_READ(ChestItem, itemType, id, chestItemType, name, minCount, maxCount,
                             specifiedCardId)
DAIRY_JSON_DEFINE_AFTER_READ(ChestBlacklist, chestType, chestTypeStr, lstCard)
ENG_JSON_DEFINE(ABTestChest, chests)
