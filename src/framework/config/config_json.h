#pragma once
// JSON styles of the shared enumerations that configuration rows hold. Light, for the rows' headers; the
// .cpp files that bind rows include config_json_read.h.

#include "engine/platform/json_binding.h"
#include "framework/game_enums.h"

// Rows store these by member name or by number; both read.
ENG_JSON_ENUM_BY_NAME(ResourcesType);
ENG_JSON_ENUM_BY_NAME(BAreaType);
ENG_JSON_ENUM_BY_NAME(ChestType);
ENG_JSON_ENUM_BY_NAME(ChestItemType);
ENG_JSON_ENUM_BY_NAME(DQuality);
