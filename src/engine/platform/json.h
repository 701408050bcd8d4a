#pragma once
// JSON binding for configuration records and stored documents.
//
//   struct UnitLevelMsg { int id = 0; float value = 1.5f; std::vector<int> list; };
//   ENG_JSON_RECORD(UnitLevelMsg, id, value, list)      // in the record's namespace, after its definition
//
//   enum class BAreaType { Default = 0, Dairy = 1 };
//   ENG_ENUM_TABLE(BAreaType, ...);
//   ENG_JSON_ENUM_BY_NAME(BAreaType);                     // at global scope, before records that use it
//
//   eng::Json::Read<UnitLevelMsg>(text, "GameData/x")    -> std::optional<UnitLevelMsg>
//   eng::Json::Write(msg)                                 -> {"id":0,"value":1.5,"list":[]}
//
// A record whose header many units include declares its binding there (ENG_JSON_DECLARE, json_binding.h)
// and defines it in its .cpp (ENG_JSON_DEFINE), so that only the units that read or write records see this
// header.
//
// Reading is forgiving, as the configuration must never crash the game: missing keys and nulls keep the
// initial value, unknown keys are ignored, and a value of the wrong type keeps the initial value and is
// logged once per read under its key. A container field is taken whole or not at all. Only a document that
// does not parse, or whose top level has the wrong type, gives nullopt (logged as an error). No exception
// escapes.
//
// Supported: bool, integers (range-checked), float, double, std::string, enumerations (declared by name or by
// number), std::vector, std::array, std::map / std::unordered_map with string or integer keys, std::optional,
// and nested records. Writing is compact and keeps the declared field order.

#include "engine/platform/enum_table.h"
#include "engine/platform/json_binding.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace json_detail {

// Where a read is and what went wrong; problems are logged once per key when the read ends. Text from
// outside the game (plugin answers) is read with quoteValues off: a problem then names the type found, never
// the value, which may identify the player.
class ReadContext {
public:
    explicit ReadContext(std::string_view source, bool quoteValues = true)
        : source_(source), quoteValues_(quoteValues) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    void PushKey(std::string_view key) { path_.push_back({key, 0, false}); }
    void PushIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }

    // Records why the value at the current place cannot be read.
    void Fail(std::string_view expected, const nlohmann::json& found);
    void FailText(std::string_view expected, std::string_view found);
    // The field `key` kept its initial value because of the last failure.
    void KeptInitial(std::string_view key);
    // The document itself has the wrong type: logged as an error.
    void LogTopLevel();
    // Logs every problem seen, one line per key.
    void Flush();

private:
    struct Frame {
        std::string_view key;
        size_t index;
        bool isIndex;
    };
    struct Problem {
        std::string key;
        std::string where;
        std::string expected;
        std::string found;
        int count = 0;
    };
    std::string PathText() const;

    std::string source_;
    bool quoteValues_;
    std::vector<Frame> path_;
    std::string lastWhere_, lastExpected_, lastFound_;
    std::vector<Problem> problems_;
};

template <typename T>
struct Reader;
template <typename T>
struct Writer;

template <typename T>
concept JsonRecord = requires(const nlohmann::json& j, T& value, ReadContext& context,
                              nlohmann::ordered_json& out) {
    EngJsonReadFields(j, value, context);
    EngJsonWriteFields(out, std::as_const(value));
};

template <typename T>
concept JsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The double nearest to the float's shortest decimal form, so 0.1f is written as 0.1.
double FloatForJson(float value);
// The float a JSON number means: false when it lies outside the float range. The shortest text of the largest
// float reads back a hair above it, so up to half a step beyond the limit still means that float.
bool FloatFromJson(double number, float& out);

template <typename T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& context) {
    return Reader<T>::Read(j, out, context);
}

template <typename T>
nlohmann::ordered_json WriteValue(const T& value) {
    return Writer<T>::Write(value);
}

// One record field: absent and null (except for optional fields) keep the initial value.
template <typename T>
void ReadField(const nlohmann::json& object, std::string_view key, T& field, ReadContext& context) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_null() && !IsOptional<T>::value) return;
    context.PushKey(key);
    if (!ReadValue(*it, field, context)) context.KeptInitial(key);
    context.Pop();
}

template <typename T>
void WriteField(nlohmann::ordered_json& object, std::string_view key, const T& field) {
    object[std::string(key)] = WriteValue(field);
}

template <>
struct Reader<bool> {
    static bool Read(const nlohmann::json& j, bool& out, ReadContext& context) {
        if (!j.is_boolean()) {
            context.Fail("a boolean", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <JsonInteger T>
struct Reader<T> {
    static bool Read(const nlohmann::json& j, T& out, ReadContext& context) {
        if (j.is_number_unsigned()) {
            const auto number = j.get<std::uint64_t>();
            if (std::in_range<T>(number)) {
                out = static_cast<T>(number);
                return true;
            }
        } else if (j.is_number_integer()) {
            const auto number = j.get<std::int64_t>();
            if (std::in_range<T>(number)) {
                out = static_cast<T>(number);
                return true;
            }
        } else if (j.is_number_float()) {
            // Whole numbers written as 3.0 by other tools are accepted; fractions are not.
            const double number = j.get<double>();
            if (std::isfinite(number) && number == std::trunc(number) && number >= -0x1p63 &&
                number < 0x1p63) {
                const auto whole = static_cast<std::int64_t>(number);
                if (std::in_range<T>(whole)) {
                    out = static_cast<T>(whole);
                    return true;
                }
            }
        }
        context.Fail(std::is_signed_v<T> ? "an integer in range" : "a non-negative integer in range", j);
        return false;
    }
};

template <>
struct Reader<float> {
    static bool Read(const nlohmann::json& j, float& out, ReadContext& context) {
        if (j.is_number() && FloatFromJson(j.get<double>(), out)) return true;
        context.Fail("a number in float range", j);
        return false;
    }
};

template <>
struct Reader<double> {
    static bool Read(const nlohmann::json& j, double& out, ReadContext& context) {
        if (!j.is_number()) {
            context.Fail("a number", j);
            return false;
        }
        out = j.get<double>();
        return true;
    }
};

template <>
struct Reader<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, ReadContext& context) {
        if (!j.is_string()) {
            context.Fail("a string", j);
            return false;
        }
        out = j.get_ref<const std::string&>();
        return true;
    }
};

template <typename E>
requires std::is_enum_v<E>
struct Reader<E> {
    static_assert(
        requires { JsonEnumStyle<E>::mode; },
        "declare the enumeration with ENG_JSON_ENUM_BY_NAME or ENG_JSON_ENUM_BY_NUMBER");
    using U = std::underlying_type_t<E>;

    static bool Read(const nlohmann::json& j, E& out, ReadContext& context) {
        if constexpr (JsonEnumStyle<E>::mode == JsonEnumMode::ByName) {
            if (j.is_string()) {
                if (std::optional<E> parsed = EnumParse<E>(j.get_ref<const std::string&>())) {
                    out = *parsed;
                    return true;
                }
                context.Fail("a member name", j);
                return false;
            }
        }
        U number{};
        if (j.is_number() && Reader<U>::Read(j, number, context)) {
            out = static_cast<E>(number);
            return true;
        }
        context.Fail(JsonEnumStyle<E>::mode == JsonEnumMode::ByName ? "a member name or number" : "a number",
                     j);
        return false;
    }
};

template <typename T>
struct Reader<std::optional<T>> {
    static bool Read(const nlohmann::json& j, std::optional<T>& out, ReadContext& context) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!ReadValue(j, value, context)) return false;
        out = std::move(value);
        return true;
    }
};

template <typename T, typename Allocator>
struct Reader<std::vector<T, Allocator>> {
    static bool Read(const nlohmann::json& j, std::vector<T, Allocator>& out, ReadContext& context) {
        if (!j.is_array()) {
            context.Fail("an array", j);
            return false;
        }
        std::vector<T, Allocator> values;
        values.reserve(j.size());
        size_t index = 0;
        for (const nlohmann::json& element : j) {
            T value{};
            context.PushIndex(index++);
            const bool ok = ReadValue(element, value, context);
            context.Pop();
            if (!ok) return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
};

template <typename T, size_t N>
struct Reader<std::array<T, N>> {
    static bool Read(const nlohmann::json& j, std::array<T, N>& out, ReadContext& context) {
        if (!j.is_array() || j.size() != N) {
            context.Fail("an array of " + std::to_string(N) + " elements", j);
            return false;
        }
        std::array<T, N> values{};
        for (size_t i = 0; i < N; ++i) {
            context.PushIndex(i);
            const bool ok = ReadValue(j[i], values[i], context);
            context.Pop();
            if (!ok) return false;
        }
        out = std::move(values);
        return true;
    }
};

template <typename K>
bool ReadMapKey(const std::string& text, K& key, ReadContext& context) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        static_assert(JsonInteger<K>, "map keys must be strings or integers");
        const char* first = text.data();
        const char* last = text.data() + text.size();
        auto [end, error] = std::from_chars(first, last, key);
        if (error == std::errc() && end == last && first != last) return true;
        context.FailText("an integer key", "\"" + text + "\"");
        return false;
    }
}

template <typename MapType>
struct MapReader {
    using K = typename MapType::key_type;
    using V = typename MapType::mapped_type;
    static bool Read(const nlohmann::json& j, MapType& out, ReadContext& context) {
        if (!j.is_object()) {
            context.Fail("an object", j);
            return false;
        }
        MapType values;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            context.PushKey(it.key());
            const bool ok = ReadMapKey(it.key(), key, context) && ReadValue(it.value(), values[key], context);
            context.Pop();
            if (!ok) return false;
        }
        out = std::move(values);
        return true;
    }
};

template <typename K, typename V, typename C, typename A>
struct Reader<std::map<K, V, C, A>> : MapReader<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E, typename A>
struct Reader<std::unordered_map<K, V, H, E, A>> : MapReader<std::unordered_map<K, V, H, E, A>> {};

template <JsonRecord T>
struct Reader<T> {
    static bool Read(const nlohmann::json& j, T& out, ReadContext& context) {
        if (!j.is_object()) {
            context.Fail("an object", j);
            return false;
        }
        EngJsonReadFields(j, out, context);
        return true;
    }
};

template <typename T>
struct Reader {
    static_assert(sizeof(T) == 0, "this type has no JSON binding: declare it with ENG_JSON_RECORD");
};

// ---- writing ----

template <typename T>
struct Writer {
    static_assert(sizeof(T) == 0, "this type has no JSON binding: declare it with ENG_JSON_RECORD");
};

template <typename T>
requires std::is_same_v<T, bool> || JsonInteger<T> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string>
struct Writer<T> {
    static nlohmann::ordered_json Write(const T& value) { return value; }
};

template <>
struct Writer<float> {
    static nlohmann::ordered_json Write(float value) { return FloatForJson(value); }
};

template <typename E>
requires std::is_enum_v<E>
struct Writer<E> {
    static nlohmann::ordered_json Write(E value) {
        if constexpr (JsonEnumStyle<E>::mode == JsonEnumMode::ByName)
            return EnumName(value);
        else
            return static_cast<std::underlying_type_t<E>>(value);
    }
};

template <typename T>
struct Writer<std::optional<T>> {
    static nlohmann::ordered_json Write(const std::optional<T>& value) {
        return value ? WriteValue(*value) : nlohmann::ordered_json(nullptr);
    }
};

template <typename Sequence>
struct SequenceWriter {
    static nlohmann::ordered_json Write(const Sequence& values) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& value : values) out.push_back(WriteValue(value));
        return out;
    }
};

template <typename T, typename A>
struct Writer<std::vector<T, A>> : SequenceWriter<std::vector<T, A>> {};
template <typename T, size_t N>
struct Writer<std::array<T, N>> : SequenceWriter<std::array<T, N>> {};

template <typename MapType>
struct MapWriter {
    static nlohmann::ordered_json Write(const MapType& values) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, value] : values) {
            if constexpr (std::is_same_v<typename MapType::key_type, std::string>)
                out[key] = WriteValue(value);
            else
                out[std::to_string(key)] = WriteValue(value);
        }
        return out;
    }
};

template <typename K, typename V, typename C, typename A>
struct Writer<std::map<K, V, C, A>> : MapWriter<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E, typename A>
struct Writer<std::unordered_map<K, V, H, E, A>> : MapWriter<std::unordered_map<K, V, H, E, A>> {};

template <JsonRecord T>
struct Writer<T> {
    static nlohmann::ordered_json Write(const T& value) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        EngJsonWriteFields(out, value);
        return out;
    }
};

// ---- documents ----

// Parses a document (Json::ParseText); a failure is logged with the source, where and why.
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source);
std::string Dump(const nlohmann::ordered_json& document);
void LogException(std::string_view source, const char* what);

template <typename T>
std::optional<T> ReadDocument(const nlohmann::json& document, std::string_view source,
                              bool quoteValues = true) {
    ReadContext context(source, quoteValues);
    T value{};
    const bool ok = ReadValue(document, value, context);
    if (!ok) context.LogTopLevel();
    context.Flush();
    if (!ok) return std::nullopt;
    return value;
}

// Backs the generated from_json: reads in place, logging problems under a generic source.
template <typename T>
void ReadInto(const nlohmann::json& document, T& value) {
    ReadContext context("<json>");
    if (!ReadValue(document, value, context)) context.LogTopLevel();
    context.Flush();
}

}  // namespace json_detail

namespace Json {

// Writing, copying, comparing or masking a document recurses once per level, so text from outside the game or
// from storage that nests deeper than this is refused before it is built. The game's own tables nest 6 deep.
inline constexpr std::size_t kMaxDepth = 64;

// Parses text from outside the game or from storage into nlohmann::json or nlohmann::ordered_json. Nesting
// deeper than kMaxDepth is refused; objects are built in time linear in their size, ordered ones included; a
// repeated key keeps its first place and its last value. On failure gives nullopt and says in `error` where
// and why ("parse error at byte 7: syntax error while parsing value - invalid literal", "nesting deeper than
// 64 levels at byte 65", "a number beyond the range of a double at byte 12"), never quoting the text.
template <typename J = nlohmann::json>
std::optional<J> ParseText(std::string_view text, std::string& error);
extern template std::optional<nlohmann::json> ParseText(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json> ParseText(std::string_view, std::string&);

template <typename T>
std::optional<T> Read(std::string_view text, std::string_view sourcePath) noexcept {
    try {
        std::optional<nlohmann::json> document = json_detail::Parse(text, sourcePath);
        if (!document) return std::nullopt;
        return json_detail::ReadDocument<T>(*document, sourcePath);
    } catch (const std::exception& error) {
        json_detail::LogException(sourcePath, error.what());
    } catch (...) {
        json_detail::LogException(sourcePath, "unknown exception");
    }
    return std::nullopt;
}

// Compact JSON with fields in declared order; strings stay UTF-8 (invalid bytes become U+FFFD).
template <typename T>
std::string Write(const T& value) {
    return json_detail::Dump(json_detail::WriteValue(value));
}

// Loads the text resource at `path` (see Resources) and reads it; nullopt when missing or unreadable.
std::optional<std::string> LoadResourceText(std::string_view path);

template <typename T>
std::optional<T> ReadResource(std::string_view path) noexcept {
    std::optional<std::string> text;
    try {
        text = LoadResourceText(path);
    } catch (const std::exception& error) {
        json_detail::LogException(path, error.what());
    }
    if (!text) return std::nullopt;
    return Read<T>(*text, path);
}

}  // namespace Json

template <typename T>
struct JsonIo {
    static std::optional<T> Read(std::string_view text, std::string_view sourcePath) noexcept {
        return Json::Read<T>(text, sourcePath);
    }
    static std::optional<T> ReadResource(std::string_view path) noexcept {
        return Json::ReadResource<T>(path);
    }
    static std::string Write(const T& value) { return Json::Write(value); }
    // A T read from the JSON form of another record: same-named fields are taken, the others keep their
    // initial values (a same-named field of another type too, logged under `source`).
    template <typename From>
    static std::optional<T> ReadFrom(const From& value, std::string_view source) {
        const nlohmann::json fields = nlohmann::json::parse(Json::Write(value));
        return json_detail::ReadDocument<T>(fields, source);
    }
};

}  // namespace eng

// ---- the record macro ----

#define ENG_JSON_PARENS ()
#define ENG_JSON_EXPAND(...) \
    ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(__VA_ARGS__))))
#define ENG_JSON_EXPAND3(...) \
    ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(__VA_ARGS__))))
#define ENG_JSON_EXPAND2(...) \
    ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(__VA_ARGS__))))
#define ENG_JSON_EXPAND1(...) __VA_ARGS__
// Applies macro(name) to every name; up to 256 names.
#define ENG_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENG_JSON_EXPAND(ENG_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENG_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENG_JSON_FOR_EACH_AGAIN ENG_JSON_PARENS(macro, __VA_ARGS__))
#define ENG_JSON_FOR_EACH_AGAIN() ENG_JSON_FOR_EACH_STEP

#define ENG_JSON_READ_FIELD(field) ::eng::json_detail::ReadField(json_, #field, value_.field, context_);
#define ENG_JSON_WRITE_FIELD(field) ::eng::json_detail::WriteField(json_, #field, value_.field);

// The binding that ENG_JSON_DECLARE announced: in the record's .cpp, in the record's namespace.
#define ENG_JSON_DEFINE(Type, ...)                                      \
    void EngJsonReadFields(const ::nlohmann::json& json_, Type& value_, \
                           ::eng::json_detail::ReadContext& context_){  \
        ENG_JSON_FOR_EACH(ENG_JSON_READ_FIELD, __VA_ARGS__)} ENG_JSON_DEFINE_REST(Type, __VA_ARGS__)

// The rest of a defined binding, after its EngJsonReadFields (for records that finish their own reading).
#define ENG_JSON_DEFINE_REST(Type, ...)                                            \
    void EngJsonWriteFields(::nlohmann::ordered_json& json_, const Type& value_) { \
        ENG_JSON_FOR_EACH(ENG_JSON_WRITE_FIELD, __VA_ARGS__)                       \
    }                                                                              \
    void from_json(const ::nlohmann::json& json_, Type& value_) {                  \
        ::eng::json_detail::ReadInto(json_, value_);                               \
    }                                                                              \
    void to_json(::nlohmann::ordered_json& json_, const Type& value_) {            \
        json_ = ::eng::json_detail::WriteValue(value_);                            \
    }                                                                              \
    void to_json(::nlohmann::json& json_, const Type& value_) {                    \
        json_ = ::nlohmann::json(::eng::json_detail::WriteValue(value_));          \
    }

// Binds a record to JSON: its listed fields, in declared order, under their own names. Use it in the record's
// namespace after the record's definition. It also gives nlohmann's from_json / to_json. For a record only
// its own .cpp uses; a header record declares and defines apart (see above).
#define ENG_JSON_RECORD(Type, ...)                                                                         \
    [[maybe_unused]] inline void EngJsonReadFields(const ::nlohmann::json& json_, Type& value_,            \
                                                   ::eng::json_detail::ReadContext& context_) {            \
        ENG_JSON_FOR_EACH(ENG_JSON_READ_FIELD, __VA_ARGS__)                                                \
    }                                                                                                      \
    [[maybe_unused]] inline void EngJsonWriteFields(::nlohmann::ordered_json& json_, const Type& value_) { \
        ENG_JSON_FOR_EACH(ENG_JSON_WRITE_FIELD, __VA_ARGS__)                                               \
    }                                                                                                      \
    [[maybe_unused]] inline void from_json(const ::nlohmann::json& json_, Type& value_) {                  \
        ::eng::json_detail::ReadInto(json_, value_);                                                       \
    }                                                                                                      \
    [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& json_, const Type& value_) {            \
        json_ = ::eng::json_detail::WriteValue(value_);                                                    \
    }                                                                                                      \
    [[maybe_unused]] inline void to_json(::nlohmann::json& json_, const Type& value_) {                    \
        json_ = ::nlohmann::json(::eng::json_detail::WriteValue(value_));                                  \
    }
