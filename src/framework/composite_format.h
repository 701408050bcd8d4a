#pragma once
// Composite formats of the kind the game's texts are written in: "{0}", "{1:D2}", "{0,-8}", "{0:0.00}",
// "{{" and "}}" for literal braces. Numbers print in one fixed culture (dot decimal point, comma groups).
//
//   CompositeFormat("{0:D2}:{1:D2}", 2, 5)   -> "02:05"
//   CompositeFormat("{0:N0} coins", 1234567) -> "1,234,567 coins"
//
// Standard specifiers: D (integers), X/x (integers), F, N, P, E, G, R; anything else is a custom pattern of
// '0', '#', '.', ',', '%', quoted literals and up to three ';' sections. A malformed format or a missing
// argument is logged and the format text comes back unchanged.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/enum_table.h"

// One argument of a composite format. Holds texts by reference: build it within the call that formats it.
class FormatArg {
public:
    enum class Kind { Null, Bool, Int, UInt, Float, Double, Text, Enum };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Text), text_(&char_, 1), char_(c) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : kind_(Kind::Int), int_(v), bits_(sizeof(T) * 8) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind_(Kind::UInt), uint_(v), bits_(sizeof(T) * 8) {}
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* text) : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    // An enumeration prints its member name, or its number under D and X.
    template <eng::HasEnumTable E>
    FormatArg(E v)
        : kind_(Kind::Enum),
          int_(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(v))),
          bits_(sizeof(E) * 8),
          name_(eng::EnumName(v)) {}

    FormatArg(const FormatArg& other) { *this = other; }
    FormatArg& operator=(const FormatArg& other);

    Kind kind() const { return kind_; }

    // The value under one format specifier (the part after ':'); false with `out` untouched when the
    // specifier does not apply to the value (D on a float).
    bool TryFormat(std::string_view specifier, std::string& out) const;
    // The default text of the value.
    std::string ToString() const;

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0.0;
    int bits_ = 32;
    std::string_view text_;
    char char_ = '\0';
    std::string name_;
};

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    CompositeFormat(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return CompositeFormat(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// Appends instead of returning, for pooled builders.
void AppendCompositeFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);
