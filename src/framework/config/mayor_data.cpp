#include "framework/config/mayor_data.h"

#include "engine/platform/json.h"

// ---- JSON bindings ----

ENG_JSON_DEFINE(Tall, id, desc, value, isAutoStip, duration)
ENG_JSON_DEFINE(MayorData, id, nameid, talls)
