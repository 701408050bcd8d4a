/*
 * Turns the text names in the chest config rows into enum values once a row has been read; when a
 * text does not parse, the enum field keeps the value it had.
 */
#include "economy/chest_tables.h"

void TreasureChestData::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ChestType>(chestTypeStr, "chestTypeStr", context))
        chestType = *type;
}

void ChestItem::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ChestItemType>(chestItemType, "chestItemType", context))
        itemType = *type;
}

void ChestBlacklist::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ChestType>(chestTypeStr, "chestTypeStr", context))
        chestType = *type;
}
