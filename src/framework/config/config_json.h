#pragma once
// JSON styles of the shared enumerations that configuration rows hold, and the after-read hook of rows that
// keep an enumeration as text and parse it once read.
//
//   struct ResGetData { std::string res; ResourcesType resType; ...
//       void OnAfterDeserialize(eng::json_detail::ReadContext& context); };
//   DAIRY_JSON_RECORD_AFTER_READ(ResGetData, res, resType, value, CardId)

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "framework/game_enums.h"

// Rows store these by member name or by number; both read.
ENG_JSON_ENUM_BY_NAME(ResourcesType);
ENG_JSON_ENUM_BY_NAME(BAreaType);
ENG_JSON_ENUM_BY_NAME(ChestType);
ENG_JSON_ENUM_BY_NAME(ChestItemType);
ENG_JSON_ENUM_BY_NAME(DQuality);

// ENG_JSON_RECORD for a row that finishes itself once read: its OnAfterDeserialize(context) runs after the
// fields are read. Global scope only (the rows are in the global namespace).
#define DAIRY_JSON_RECORD_AFTER_READ(Type, ...)                                                            \
    inline void EngJsonReadFields(const ::nlohmann::json& json_, Type& value_,                             \
                                  ::eng::json_detail::ReadContext& context_);                              \
    template <>                                                                                            \
    struct eng::json_detail::Reader<Type> {                                                                \
        static bool Read(const ::nlohmann::json& j, Type& out, ::eng::json_detail::ReadContext& context) { \
            if (!j.is_object()) {                                                                          \
                context.Fail("an object", j);                                                              \
                return false;                                                                              \
            }                                                                                              \
            EngJsonReadFields(j, out, context);                                                            \
            out.OnAfterDeserialize(context);                                                               \
            return true;                                                                                   \
        }                                                                                                  \
    };                                                                                                     \
    ENG_JSON_RECORD(Type, __VA_ARGS__)

namespace config_json {

// Parses a member name (or a number) kept as text. An empty text gives nullopt quietly; a text that names no
// member gives nullopt and is reported with the read's other problems under `key`.
template <typename E>
std::optional<E> ParseEnumText(const std::string& text, std::string_view key,
                               eng::json_detail::ReadContext& context) {
    if (text.empty()) return std::nullopt;
    if (std::optional<E> value = eng::EnumParse<E>(text)) return value;
    context.PushKey(key);
    context.FailText("a member name", "\"" + text + "\"");
    context.Pop();
    context.KeptInitial(key);
    return std::nullopt;
}

}  // namespace config_json
