#pragma once
// Exact name <-> value tables for enumerations whose member names are stored in saves and configuration rows.
//
//   enum class BAreaType { Default = 0, Dairy = 1 };
//   ENG_ENUM_TABLE(BAreaType, {BAreaType::Default, "Default"}, {BAreaType::Dairy, "Dairy"});
//
//   eng::EnumName(BAreaType::Dairy)        -> "Dairy"
//   eng::EnumParse<BAreaType>("Dairy")     -> BAreaType::Dairy
//   eng::EnumParse<BAreaType>("1")         -> BAreaType::Dairy (stored rows may hold a number)
//   eng::EnumParse<BAreaType>("dairy")     -> std::nullopt (names are case-sensitive)

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised by ENG_ENUM_TABLE; `entries` lists every member in declared order.
template <typename E>
struct EnumTable;

#define ENG_ENUM_TABLE(E, ...)                                                                 \
    template <>                                                                                \
    struct eng::EnumTable<E> {                                                                 \
        static constexpr std::array entries = std::to_array<eng::EnumEntry<E>>({__VA_ARGS__}); \
    }

template <typename E>
concept HasEnumTable = requires {
    EnumTable<E>::entries;
};

// The member's name, or the number as text when the value has no member (C#-like ToString()).
template <HasEnumTable E>
std::string EnumName(E value) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <HasEnumTable E>
bool EnumIsDefined(E value) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.value == value) return true;
    return false;
}

// By exact member name, else by a whole number (which need not be a member, as C# allows).
template <HasEnumTable E>
std::optional<E> EnumParse(std::string_view text) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.name == text) return entry.value;
    using U = std::underlying_type_t<E>;
    U number{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, number);
    if (error == std::errc() && end == last && first != last) return static_cast<E>(number);
    return std::nullopt;
}

}  // namespace eng
