#pragma once
// The light half of the JSON binding: what a record's header needs to say that the record has one. The
// binding itself goes in the record's .cpp, beside engine/platform/json.h, so the JSON library reaches only
// the units that read or write records.
//
//   // unit_tables.h
//   struct UnitLevelMsg { int id = 0; float value = 1.5f; };
//   ENG_JSON_DECLARE(UnitLevelMsg);
//
//   // unit_tables.cpp
//   #include "engine/platform/json.h"
//   ENG_JSON_DEFINE(UnitLevelMsg, id, value)
//
// Enumeration styles (ENG_JSON_ENUM_BY_NAME / _BY_NUMBER) are light too and may sit in headers.

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/enum_table.h"

namespace eng {

enum class JsonEnumMode { ByName, ByNumber };

// Specialised by ENG_JSON_ENUM_BY_NAME / ENG_JSON_ENUM_BY_NUMBER.
template <typename E>
struct JsonEnumStyle;

namespace json_detail {
class ReadContext;
}

// Reading and writing a T through JSON from a template in a light header: complete only where
// engine/platform/json.h is included, so such a template fails to compile (instead of to link) in a unit
// that does not include it.
template <typename T>
struct JsonIo;

}  // namespace eng

// By name: written as the member name; read from a name, a number in text, or a JSON number.
#define ENG_JSON_ENUM_BY_NAME(E)                                                                   \
    template <>                                                                                    \
    struct eng::JsonEnumStyle<E> {                                                                 \
        static_assert(::eng::HasEnumTable<E>, "an enumeration read by name needs ENG_ENUM_TABLE"); \
        static constexpr ::eng::JsonEnumMode mode = ::eng::JsonEnumMode::ByName;                   \
    }

// By number: written and read as its underlying integer.
#define ENG_JSON_ENUM_BY_NUMBER(E)                                                 \
    template <>                                                                    \
    struct eng::JsonEnumStyle<E> {                                                 \
        static constexpr ::eng::JsonEnumMode mode = ::eng::JsonEnumMode::ByNumber; \
    }

// Declares that a record has a binding (ENG_JSON_DEFINE in one .cpp). In the record's namespace.
#define ENG_JSON_DECLARE(Type)                                                    \
    void EngJsonReadFields(const ::nlohmann::json& json_, Type& value_,           \
                           ::eng::json_detail::ReadContext& context_);            \
    void EngJsonWriteFields(::nlohmann::ordered_json& json_, const Type& value_); \
    void from_json(const ::nlohmann::json& json_, Type& value_);                  \
    void to_json(::nlohmann::ordered_json& json_, const Type& value_);            \
    void to_json(::nlohmann::json& json_, const Type& value_)
