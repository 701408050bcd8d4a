/*
 * Turns the currency names in reward and cost entries into ResourcesType values. Entries read from
 * JSON are resolved in OnAfterDeserialize, once their text is there; costs built in code are
 * resolved by the constructors.
 */
#include "framework/config/res_data.h"

#include "framework/config/config_json_read.h"

#include "engine/platform/log.h"

// If the text yields no type, resType keeps the value it had after reading.
void ResGetData::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ResourcesType>(res, "res", context)) resType = *type;
}

void ResUseData::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ResourcesType>(res, "res", context)) resType = *type;
}

// Fills the text from the type, so both fields agree without parsing.
ResourcesUsed::ResourcesUsed(ResourcesType type, int value)
    : resourceType(type), resourceTypeStr(eng::EnumName(type)), useValue(value) {}

// Sets only the kind of cost: useValue stays 0 until the caller assigns it. An empty text gives
// None without a log entry.
ResourcesUsed::ResourcesUsed(const std::string& type) : resourceTypeStr(type) {
    if (type.empty()) return;
    if (auto parsed = eng::EnumParse<ResourcesType>(type)) {
        resourceType = *parsed;
    } else {
        eng::Log::Format(eng::LogLevel::Error, "ResourcesUsed: \"{}\" names no ResourcesType; taken as None",
                         type);
    }
}

// A non-empty name overrides the resourceType that was read; an empty one leaves it in place, so a
// row may give the type alone.
void ResourcesUsed::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    // A name that is no member makes the cost None (reported with the table's other problems).
    if (resourceTypeStr.empty()) return;
    resourceType = config_json::ParseEnumText<ResourcesType>(resourceTypeStr, "resourceTypeStr", context)
                       .value_or(ResourcesType::None);
}

// ---- JSON bindings ----

DAIRY_JSON_DEFINE_AFTER_READ(ResGetData, res, resType, value, CardId)
DAIRY_JSON_DEFINE_AFTER_READ(ResUseData, res, resType, value)
DAIRY_JSON_DEFINE_AFTER_READ(ResourcesUsed, resourceType, resourceTypeStr, useValue)
