/*
 * Expands items such as "{0,6:0.00}" in a format string. AppendCompositeFormat parses the text and
 * passes each specifier to FormatArg::TryFormat, which treats it as a standard letter format if it
 * has that shape and otherwise, for numbers, as a custom pattern. Custom patterns work on Digits,
 * a decimal digit string with a point position, so scaling only shifts the point and rounding
 * happens on decimal text. If any item fails, the output of the whole call is replaced by the raw
 * format and an error is logged.
 */
#include "framework/composite_format.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/platform/culture.h"
#include "engine/platform/log.h"

namespace {

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A standard specifier is one letter and an optional precision of up to two digits.
bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
    // "D10" passes, while "0.00" fails on its first character and "F123" on its length; the caller
    // then treats them as custom patterns.
    if (specifier.empty() || specifier.size() > 3) return false;
    char c = specifier[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // -1 means that no precision was written, which differs from 0: "F" gives two decimals, "F0"
    // none.
    precision = -1;
    if (specifier.size() > 1) {
        precision = 0;
        for (char d : specifier.substr(1)) {
            if (!IsDigit(d)) return false;
            precision = precision * 10 + (d - '0');
        }
    }
    letter = c;
    return true;
}

// Works from the right so that positions still to come do not shift: "1234567" becomes "1234,567"
// and then "1,234,567". The text must hold digits only, and the test i > 0 keeps a comma from
// leading "123".
void InsertGroups(std::string& integerDigits) {
    for (int i = static_cast<int>(integerDigits.size()) - 3; i > 0; i -= 3) integerDigits.insert(i, 1, ',');
}

// "[-]123.45" with groups in the whole part.
std::string Grouped(const std::string& fixed) {
    // The sign is kept out of the grouping; counted as a digit it would turn "-123" into "-,123".
    size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
    size_t dot = fixed.find('.');
    std::string whole = fixed.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    InsertGroups(whole);
    std::string out = fixed.substr(0, start) + whole;
    if (dot != std::string::npos) out += fixed.substr(dot);
    return out;
}

// Exponent written with a sign and at least `minDigits` digits, as "E+003" or "E-05".
std::string ExponentText(char e, int exponent, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return std::string(1, e) + (exponent < 0 ? "-" : "+") + digits;
}

// The exponent is rewritten with at least three digits: 1234.5 with two decimals goes from
// "1.23e+03" to "1.23E+003".
std::string Scientific(double v, int decimals, char e) {
    std::string text = fmt::format("{:.{}e}", v, decimals);
    size_t pos = text.find('e');
    int exponent = std::stoi(text.substr(pos + 1));
    return text.substr(0, pos) + ExponentText(e, exponent, 3);
}

// General format with `significant` digits: fixed notation unless the exponent is below -5 or reaches the
// precision; trailing zeros dropped.
std::string General(double v, int significant, char e) {
    // Needs significant >= 1. Rounding comes first, so the exponent is that of the rounded value:
    // 9.99 with two digits is "1.0e+01" and ends as "10".
    std::string text = fmt::format("{:.{}e}", v, significant - 1);
    size_t pos = text.find('e');
    int exponent = std::stoi(text.substr(pos + 1));
    std::string mantissa = text.substr(0, pos);
    bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
        if (IsDigit(c)) digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    // With three digits 1234.5 has exponent 3 and becomes "1.23E+03"; 0.00012 has exponent -4 and
    // stays fixed.
    if (exponent >= significant || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + ExponentText(e, exponent, 2);
    }
    if (exponent < 0) {
        // Exponent -4 puts three zeros between the point and the first digit, as in 0.00012.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        std::string whole = digits.substr(0, std::min(digits.size(), static_cast<size_t>(exponent) + 1));
        // Puts back zeros that were dropped before the point: 1200 arrives as "12" with exponent 3
        // and needs two.
        whole.append(static_cast<size_t>(exponent) + 1 - whole.size(), '0');
        out += whole;
        if (digits.size() > static_cast<size_t>(exponent) + 1) out += "." + digits.substr(exponent + 1);
    }
    return out;
}

// Decimal digits of a magnitude: value = 0.d1d2d3... x 10^point.
struct Digits {
    // Empty for zero, which is how FormatCustom recognises it. 123.45 is held as "12345" with
    // point 3.
    std::string digits;
    int point = 0;
    bool negative = false;
};

// Takes the integer's own digits without passing through double, so large 64-bit values stay
// exact.
Digits IntegerDigits(uint64_t magnitude, bool negative) {
    Digits d;
    d.negative = negative;
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        d.point = static_cast<int>(d.digits.size());
    }
    return d;
}

// Floating values keep `precision` significant digits first (15 for double, 7 for float), as the game's
// custom patterns expect (2.675 with "0.00" gives 2.68).
Digits FloatingDigits(double v, int precision) {
    Digits d;
    d.negative = std::signbit(v);
    if (v == 0.0) return d;
    // 2.675 is stored in binary slightly below that value; printing 15 significant digits first
    // yields "2675" with point 1, so the later rounding sees a true 5.
    std::string text = fmt::format("{:.{}e}", std::fabs(v), precision - 1);
    size_t pos = text.find('e');
    for (char c : text.substr(0, pos))
        if (IsDigit(c)) d.digits += c;
    d.point = std::stoi(text.substr(pos + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds half away from zero to `decimals` places.
void RoundDigits(Digits& d, int decimals) {
    // The number of leading digits that survive. For "2675" with point 1 and two decimals it is 3;
    // the next digit is 5, so "267" becomes "268".
    int keep = d.point + decimals;
    // The first digit lies beyond the place after the last one kept, so the value rounds to zero:
    // 0.004 to one decimal has keep = -2 + 1 = -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // The carry ran through all kept digits, or none were kept. 9.99 to one decimal turns "99"
        // into "100" and moves the point from 1 to 2; 0.6 to no decimals becomes "1" with point 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Walks a custom pattern: `literal` gets each character that is quoted or escaped with a backslash, `special`
// the index and the character of every other one (the quotes and backslashes themselves go to neither).
template <typename Literal, typename Special>
void ScanPattern(std::string_view pattern, Literal&& literal, Special&& special) {
    // The quote character that is open, or 0. Only the same character closes it, so the other kind
    // and a backslash are plain text inside; an unclosed quote runs to the end of the pattern.
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                literal(c);
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) literal(pattern[++i]);
        } else {
            special(i, c);
        }
    }
}

void IgnoreLiteral(char) {}

// Splits a custom pattern at the ';' that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view pattern) {
    // The result holds at least one section, even for an empty pattern, so FormatCustom may read
    // sections[0]. The views point into the pattern and must not outlive it.
    std::vector<std::string_view> out;
    size_t start = 0;
    ScanPattern(pattern, IgnoreLiteral, [&](size_t i, char c) {
        if (c != ';') return;
        out.push_back(pattern.substr(start, i - start));
        start = i + 1;
    });
    out.push_back(pattern.substr(start));
    return out;
}

// Gathered over a whole section before anything is written, because how many digits the first
// placeholder takes depends on how many placeholders follow it.
struct PatternShape {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  // index among the integer placeholders
    int fractionPlaceholders = 0;
    int lastFractionZero = -1;  // index among the fraction placeholders
    bool hasPoint = false;
    bool grouping = false;
    int scaleThousands = 0;
    int percents = 0;
};

PatternShape Analyse(std::string_view section) {
    PatternShape shape;
    // Commas whose meaning is still open. A later whole-part placeholder makes them grouping, as
    // in "#,##0"; the point or the end of the section makes each one a division by 1000, so "0,,"
    // shows millions.
    int pendingCommas = 0;
    ScanPattern(section, IgnoreLiteral, [&](size_t, char c) {
        switch (c) {
            case '0':
            case '#':
                if (shape.hasPoint) {
                    if (c == '0') shape.lastFractionZero = shape.fractionPlaceholders;
                    ++shape.fractionPlaceholders;
                } else {
                    if (pendingCommas > 0 && shape.integerPlaceholders > 0) shape.grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && shape.firstIntegerZero < 0)
                        shape.firstIntegerZero = shape.integerPlaceholders;
                    ++shape.integerPlaceholders;
                }
                break;
            case '.':
                if (!shape.hasPoint) {
                    shape.hasPoint = true;
                    shape.scaleThousands += pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                // A comma before the first placeholder or after the point has no effect.
                if (!shape.hasPoint && shape.integerPlaceholders > 0) ++pendingCommas;
                break;
            case '%':
                ++shape.percents;
                break;
            default:
                break;
        }
    });
    if (!shape.hasPoint) shape.scaleThousands += pendingCommas;
    return shape;
}

// The sections serve positive, negative and zero values in that order; a missing or empty one
// falls back to the first. With "0;(0)" the value -5 gives "(5)", since the second section
// replaces the minus sign. The choice is made before rounding.
std::string FormatCustom(std::string_view pattern, Digits number) {
    std::vector<std::string_view> sections = Sections(pattern);
    bool isZero = number.digits.empty();
    std::string_view section = sections[0];
    bool writeSign = number.negative;
    if (number.negative && !isZero && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        writeSign = false;
    } else if (isZero && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        writeSign = false;
    }

    PatternShape shape = Analyse(section);
    // Has to precede the rounding, which counts places in the scaled value: 0.256 with "0%" moves
    // its point from 0 to 2, rounds to "26" and prints "26%".
    number.point += 2 * shape.percents - 3 * shape.scaleThousands;
    int maxFraction = shape.fractionPlaceholders;
    // The last '0' after the point fixes the fewest decimals and all placeholders the most: "0.0#"
    // shows one or two.
    int minFraction = shape.lastFractionZero + 1;
    RoundDigits(number, maxFraction);
    // A negative value rounded away loses its sign, so -0.004 with "0.00" prints "0.00".
    if (number.digits.empty()) writeSign = false;

    std::string whole;
    if (number.point > 0) {
        whole = number.digits.substr(0, std::min(number.digits.size(), static_cast<size_t>(number.point)));
        whole.append(static_cast<size_t>(number.point) - whole.size(), '0');
    }
    // From the first '0' on, each whole-part placeholder demands a digit: "#0##" needs 4 - 1 = 3,
    // so 7 prints as "007".
    int minWhole = shape.firstIntegerZero < 0 ? 0 : shape.integerPlaceholders - shape.firstIntegerZero;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');

    std::string fraction;
    for (int i = 0; i < maxFraction; ++i) {
        // Negative while still in the zeros after the point: 0.05 is "5" with point -1, so the
        // first decimal has index -1 and is '0', the second has index 0 and is '5'.
        int index = number.point + i;
        fraction += (index >= 0 && index < static_cast<int>(number.digits.size()))
                        ? number.digits[static_cast<size_t>(index)]
                        : '0';
    }
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string out = writeSign ? "-" : "";
    int wholeLeft = static_cast<int>(whole.size());  // digits of `whole` not yet written
    int placeholder = 0;
    int fractionIndex = 0;
    bool afterPoint = false;
    auto writeWholeDigit = [&](int count) {
        for (int k = 0; k < count; ++k) {
            out += whole[whole.size() - static_cast<size_t>(wholeLeft)];
            --wholeLeft;
            // Grouping goes by the digits still to come, not by where the commas stand in the
            // pattern.
            if (shape.grouping && wholeLeft > 0 && wholeLeft % 3 == 0) out += ',';
        }
    };
    ScanPattern(
        section, [&](char c) { out += c; },
        [&](size_t, char c) {
            switch (c) {
                case '0':
                case '#':
                    if (afterPoint) {
                        if (fractionIndex < static_cast<int>(fraction.size()))
                            out += fraction[static_cast<size_t>(fractionIndex)];
                        ++fractionIndex;
                    } else {
                        // With "000-0000" and 5551234 each placeholder takes one digit, giving
                        // "555-1234"; with 15551234 the first takes 8 - 7 + 1 = 2, giving
                        // "1555-1234". When digits are fewer than placeholders, the leading ones
                        // write nothing.
                        int remainingPlaceholders = shape.integerPlaceholders - placeholder;
                        // The first placeholder takes every digit the pattern has no room for.
                        int count = placeholder == 0 ? std::max(0, wholeLeft - remainingPlaceholders + 1)
                                                     : (wholeLeft >= remainingPlaceholders ? 1 : 0);
                        writeWholeDigit(count);
                        ++placeholder;
                    }
                    break;
                case '.':
                    if (!afterPoint) {
                        afterPoint = true;
                        // Digits are left here only if no placeholder precedes the point: ".00"
                        // with 12.5 prints "12.50".
                        if (wholeLeft > 0) writeWholeDigit(wholeLeft);
                        // The point is dropped when no decimals remain, so "0.##" prints 3 as "3".
                        if (!fraction.empty()) out += '.';
                    }
                    break;
                case ',':
                    break;
                default:
                    out += c;
                    break;
            }
        });
    if (!afterPoint && wholeLeft > 0) writeWholeDigit(wholeLeft);
    return out;
}

void LogBadFormat(std::string_view format) {
    eng::Log::Error(
        fmt::format("Composite format: the format \"{}\" is malformed or names a missing argument", format));
}

}  // namespace

FormatArg& FormatArg::operator=(const FormatArg& other) {
    if (this == &other) return *this;
    kind_ = other.kind_;
    int_ = other.int_;
    uint_ = other.uint_;
    double_ = other.double_;
    bits_ = other.bits_;
    char_ = other.char_;
    name_ = other.name_;
    // A character argument's text views its own char_ field, so the copy must view its own field
    // as well; the other object may be gone by the time this one is read. Other text is not owned
    // and has to outlive the argument.
    text_ = (other.text_.data() == &other.char_) ? std::string_view(&char_, 1) : other.text_;
    return *this;
}

std::string FormatArg::ToString() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return int_ ? "True" : "False";
        case Kind::Int:
            return std::to_string(int_);
        case Kind::UInt:
            return std::to_string(uint_);
        case Kind::Float:
            // Narrowed back to float so that the text is that of the float and not of its double
            // expansion.
            return eng::FormatFloat(static_cast<float>(double_));
        case Kind::Double:
            return eng::FormatDouble(double_);
        case Kind::Text:
            return std::string(text_);
        case Kind::Enum:
            return name_;
    }
    return {};
}

// Returns false when the specifier does not suit the kind of value, on which AppendCompositeFormat
// gives up the whole format.
bool FormatArg::TryFormat(std::string_view specifier, std::string& out) const {
    // These kinds ignore the specifier instead of failing on it.
    if (specifier.empty() || kind_ == Kind::Null || kind_ == Kind::Bool || kind_ == Kind::Text) {
        out = ToString();
        return true;
    }
    char letter = 0;
    int precision = -1;
    bool standard = ParseStandard(specifier, letter, precision);
    char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
    bool integral = kind_ == Kind::Int || kind_ == Kind::UInt || kind_ == Kind::Enum;
    bool negative = (kind_ == Kind::Int || kind_ == Kind::Enum) && int_ < 0;
    // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart in its
    // signed type.
    uint64_t magnitude = kind_ == Kind::UInt ? uint_
                         : negative          ? static_cast<uint64_t>(0) - static_cast<uint64_t>(int_)
                                             : static_cast<uint64_t>(int_);

    if (kind_ == Kind::Enum) {
        // An enum prints its name for a bare G or F and its number for D and X; other specifiers
        // fail.
        if (standard && (upper == 'G' || upper == 'F') && precision < 0) {
            out = name_;
            return true;
        }
        if (!standard || (upper != 'D' && upper != 'X')) return false;
    }

    if (integral) {
        if (standard && upper == 'D') {
            std::string digits = std::to_string(magnitude);
            // The precision counts digits without the sign: -7 with "D3" gives "-007".
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            out = (negative ? "-" : "") + digits;
            return true;
        }
        if (standard && upper == 'X') {
            uint64_t bits = kind_ == Kind::UInt ? uint_ : static_cast<uint64_t>(int_);
            // Cuts the sign extension to the width in bits_: -1 with a width of 32 gives FFFFFFFF
            // and not sixteen F's. A width of 64 skips the mask, since shifting by 64 is
            // undefined.
            if (bits_ < 64) bits &= (uint64_t{1} << bits_) - 1;
            std::string digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            out = digits;
            return true;
        }
        // Built from the integer's digits rather than a double, which could not hold every value
        // above 2^53.
        if (standard && (upper == 'F' || upper == 'N' || upper == 'P')) {
            int decimals = precision < 0 ? 2 : precision;
            std::string whole = std::to_string(magnitude);
            // Appending "00" multiplies by 100, so 5 with "P0" gives "500 %"; zero is left alone
            // because it would become "000".
            if (upper == 'P' && magnitude != 0) whole += "00";
            std::string fixed = (negative ? "-" : "") + whole;
            if (decimals > 0) fixed += "." + std::string(static_cast<size_t>(decimals), '0');
            if (upper != 'F') fixed = Grouped(fixed);
            out = upper == 'P' ? fixed + " %" : fixed;
            return true;
        }
        if (standard && (upper == 'G' || upper == 'R') && precision <= 0) {
            out = ToString();
            return true;
        }
        // Only E, and G with a positive precision, continue to the floating-point code below.
        if (standard && upper != 'E' && upper != 'G') return false;
        if (!standard) {
            out = FormatCustom(specifier, IntegerDigits(magnitude, negative));
            return true;
        }
    }

    double v =
        integral ? (negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude)) : double_;
    // Infinities and NaN have no digits to extract, so they are answered before any pattern or
    // letter is applied.
    if (!std::isfinite(v)) {
        out = std::string(std::isnan(v) ? kNaN : (v > 0 ? kInfinity : kNegativeInfinity));
        return true;
    }
    if (!standard) {
        out = FormatCustom(specifier, FloatingDigits(v, kind_ == Kind::Float ? 7 : 15));
        return true;
    }
    char e = letter == upper ? 'E' : 'e';
    switch (upper) {
        case 'R':
            out = ToString();
            return true;
        case 'G':
            // Also keeps a precision of 0 away from General, which asks for one decimal fewer than
            // its digits.
            out = precision <= 0 ? ToString() : General(v, precision, e);
            return true;
        case 'F':
            out = fmt::format("{:.{}f}", v, precision < 0 ? 2 : precision);
            return true;
        case 'N':
            out = Grouped(fmt::format("{:.{}f}", v, precision < 0 ? 2 : precision));
            return true;
        case 'P':
            out = Grouped(fmt::format("{:.{}f}", v * 100.0, precision < 0 ? 2 : precision)) + " %";
            return true;
        case 'E':
            out = Scientific(v, precision < 0 ? 6 : precision, e);
            return true;
        default:
            return false;
    }
}

void AppendCompositeFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    size_t start = out.size();
    // Cuts back to the length at entry, so text the caller already had in `out` survives and no
    // half-expanded items remain.
    auto fail = [&] {
        LogBadFormat(format);
        out.resize(start);
        out += format;
    };
    std::string piece;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' closes the item, so a specifier cannot contain one, even in quotes.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return fail();
        std::string_view item = format.substr(i + 1, close - i - 1);
        size_t p = 0;
        while (p < item.size() && item[p] == ' ') ++p;
        // The index must be written out, so "{}" and "{name}" fail.
        if (p == item.size() || !IsDigit(item[p])) return fail();
        size_t index = 0;
        while (p < item.size() && IsDigit(item[p])) {
            index = index * 10 + static_cast<size_t>(item[p] - '0');
            // Checked after each digit, so a long run of digits fails before it can overflow; the
            // alignment below is capped in the same way.
            if (index > 1000000) return fail();
            ++p;
        }
        while (p < item.size() && item[p] == ' ') ++p;
        int alignment = 0;
        if (p < item.size() && item[p] == ',') {
            ++p;
            while (p < item.size() && item[p] == ' ') ++p;
            // A minus sign pads on the right: for "ab", "{0,4}" gives two spaces and then the
            // text, "{0,-4}" the text and then two spaces.
            bool left = p < item.size() && item[p] == '-';
            if (left) ++p;
            if (p == item.size() || !IsDigit(item[p])) return fail();
            while (p < item.size() && IsDigit(item[p])) {
                alignment = alignment * 10 + (item[p] - '0');
                if (alignment > 100000) return fail();
                ++p;
            }
            while (p < item.size() && item[p] == ' ') ++p;
            if (left) alignment = -alignment;
        }
        std::string_view specifier;
        if (p < item.size()) {
            if (item[p] != ':') return fail();
            // Everything after the colon belongs to the specifier, including spaces and further
            // colons.
            specifier = item.substr(p + 1);
        }
        if (index >= args.size()) return fail();
        piece.clear();
        if (!args[index].TryFormat(specifier, piece)) return fail();
        // A minimum only: a longer piece is never cut. The width counts bytes, so a multi-byte
        // UTF-8 character uses up more than one.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && piece.size() < width) out.append(width - piece.size(), ' ');
        out += piece;
        if (alignment < 0 && piece.size() < width) out.append(width - piece.size(), ' ');
        // Leaves i on the closing brace, and the loop's increment steps past it.
        i = close;
    }
}

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    AppendCompositeFormat(out, format, args);
    return out;
}
