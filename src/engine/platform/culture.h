#pragma once
// The game's one fixed culture, independent of the process locale: English names, "." as the decimal
// separator, no digit grouping.
//
// Date-time text: "MM/dd/yyyy HH:mm:ss" (see DateTime::ToString / DateTime::Parse).
//
// Default number text, as the platform prints a float or a double without a format:
//   float  -> up to 7 significant digits, double -> up to 15; trailing zeros dropped;
//   scientific form when the exponent is -5 or less or not below the digit count, written "1E+10", "1.5E-07"
//   (at least two exponent digits); negative zero prints "0"; "NaN", "Infinity", "-Infinity".
//   Examples: 1.5f -> "1.5", 0.1f -> "0.1", 1.0f/3 -> "0.3333333", 1e10f -> "1E+10", 123456789.0f ->
//   "1.234568E+08".

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace Culture {

inline constexpr std::string_view DateTimeFormat = "MM/dd/yyyy HH:mm:ss";
inline constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<std::string_view, 12> AbbreviatedMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 7> AbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                        "Thu", "Fri", "Sat"};
inline constexpr std::string_view AMDesignator = "AM";
inline constexpr std::string_view PMDesignator = "PM";

}  // namespace Culture

std::string FormatFloat(float value);
std::string FormatDouble(double value);
// General form with a chosen number of significant digits (1..17), as above.
std::string FormatGeneral(double value, int significantDigits);

// Reads [spaces][+|-]digits[.digits][(e|E)[+|-]digits][spaces], or "NaN", "Infinity", "-Infinity"
// (case-insensitive). No digit grouping: "1,5" is rejected rather than read as 15. Too large for the type
// is rejected; too small reads as zero.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

}  // namespace eng
