#pragma once
// For the .cpp files that bind configuration rows: the JSON reader, the enumeration styles, the binding of
// rows that finish themselves once read, and the reading of enumerations kept as text.
//
//   // header: struct ResGetData { std::string res; ResourcesType resType; ...
//   //             void OnAfterDeserialize(eng::json_detail::ReadContext& context); };
//   //         ENG_JSON_DECLARE(ResGetData);
//   DAIRY_JSON_DEFINE_AFTER_READ(ResGetData, res, resType, value, CardId)

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "framework/config/config_json.h"

// ENG_JSON_DEFINE for a row that finishes itself once read: its OnAfterDeserialize(context) runs after the
// fields are read.
#define DAIRY_JSON_DEFINE_AFTER_READ(Type, ...)                         \
    void EngJsonReadFields(const ::nlohmann::json& json_, Type& value_, \
                           ::eng::json_detail::ReadContext& context_) { \
        ENG_JSON_FOR_EACH(ENG_JSON_READ_FIELD, __VA_ARGS__)             \
        value_.OnAfterDeserialize(context_);                            \
    }                                                                   \
    ENG_JSON_DEFINE_REST(Type, __VA_ARGS__)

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
