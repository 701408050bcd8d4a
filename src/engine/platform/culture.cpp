/*
 * Turns floating-point numbers into fixed-culture text and back without consulting the process
 * locale. Formatting starts from fmt's scientific text, splits it into digits and an exponent, and
 * lays those out again in plain or E form. Parsing trims the text, handles the named values,
 * checks the grammar and only then lets std::from_chars compute the number. The functions share no
 * state, and the float and double entry points differ just in the digit count or in the type
 * parsed.
 */
#include "engine/platform/culture.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace eng {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the accepted grammar; from_chars alone would also take "inf", hex and more.
bool WellFormed(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass, while a lone ".", a bare sign or empty text fails here.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
    std::string_view s = Trim(text);
    // The names come before the grammar check, which wants digits and would reject them.
    if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "+Infinity"))
        return std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(s, "-Infinity")) return -std::numeric_limits<T>::infinity();
    if (!WellFormed(s)) return std::nullopt;
    bool negative = !s.empty() && s.front() == '-';
    // std::from_chars accepts a leading minus but no plus, so the plus that the grammar allows is
    // dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (end != s.data() + s.size()) return std::nullopt;
    // For a float, "1e-60" and "1e60" both land here; the long double reads 1e-60, below 1, giving
    // zero, while 1e60 gives nullopt. If long double cannot hold the value either, the sign of the
    // exponent decides.
    if (ec == std::errc::result_out_of_range) {
        // Tell underflow (reads as zero) from overflow (rejected) by the magnitude in long double.
        long double wide = 0;
        auto [wideEnd, wideEc] = std::from_chars(s.data(), s.data() + s.size(), wide);
        bool tiny = wideEc == std::errc()
                        ? std::fabs(wide) < 1.0L
                        : s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos;
        (void)wideEnd;
        if (tiny) return negative ? -T(0) : T(0);
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatGeneral(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    if (value == 0.0) return "0";  // also negative zero

    // fmt never consults the process locale: [-]d[.ddd]e(+|-)xx
    std::string text = fmt::format("{:.{}e}", value, digits - 1);
    std::string_view s(text);
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    std::size_t ePos = s.find('e');
    std::string mantissa;
    for (char c : s.substr(0, ePos)) {
        if (c != '.') mantissa += c;
    }
    // fmt has already rounded, so a carry is in this exponent: 9.99999999 at 7 digits arrives as
    // 1.000000e+01 and prints "10".
    int exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    // With 7 digits, 1234567 (exponent 6) stays plain and 12345678 (exponent 7) becomes
    // "1.234568E+07".
    if (exponent > -5 && exponent < digits) {
        if (exponent < 0) {
            out += "0.";
            // 0.00015 has exponent -4 and digits "15", so three zeros go in between: "0.00015".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += mantissa;
        } else {
            std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (mantissa.size() <= intLen) {
                out += mantissa;
                // Puts back zeros stripped from the mantissa: 1500 has digits "15" and intLen 4,
                // so two are added.
                out.append(intLen - mantissa.size(), '0');
            } else {
                out += mantissa.substr(0, intLen);
                out += '.';
                out += mantissa.substr(intLen);
            }
        }
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) {
        out += '.';
        out += mantissa.substr(1);
    }
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out;
}

std::string FormatFloat(float value) {
    // Widening is exact but exposes the float's error, as in 0.1f = 0.100000001490116; rounding to
    // 7 digits hides it again.
    return FormatGeneral(static_cast<double>(value), 7);
}
std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

}  // namespace eng
