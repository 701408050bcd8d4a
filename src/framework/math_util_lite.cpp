// Formatting, text, colour, name and time-stamp functions of MathUtilLite.
#include "framework/math_util_lite.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/platform/date_time.h"
#include "engine/platform/random.h"
#include "framework/composite_format.h"

namespace {

// The whole part as the device printed it: out of int range (infinities included) reads as the smallest int,
// which is what the documented "-2147483648T" for infinity comes from.
int WholePart(float v) {
    // 2147483648 is 2^31, one past the largest int and exact as a float, which the largest int is
    // not; hence >= above and < below. NaN would pass both comparisons, so FormatNum turns it away
    // first.
    if (v >= 2147483648.0f || v < -2147483648.0f) return std::numeric_limits<int>::min();
    return eng::TruncToInt(v);
}

}  // namespace

// Scales by the largest unit reached, then cuts: 1250000 becomes 1.25, whole part 1, and 12 % 10
// gives the tenth, so "1.2M". Negative amounts reach no threshold and print their whole part
// without a suffix.
std::string MathUtilLite::FormatNum(float value) {
    if (std::isnan(value)) {
        eng::Log::Error("FormatNum: NaN amount");
        return "0";
    }
    const char* suffix = nullptr;
    if (value >= 1e12f) {
        value /= 1e12f;
        suffix = "T";
    } else if (value >= 1e9f) {
        value /= 1e9f;
        suffix = "B";
    } else if (value >= 1e6f) {
        value /= 1e6f;
        suffix = "M";
    } else if (value >= 1e3f) {
        value /= 1e3f;
        suffix = "K";
    }
    std::string text = std::to_string(WholePart(value));
    if (!suffix) return text;
    // Remainder follows the sign, so a wrapped whole part never shows a digit.
    int tenth = WholePart(value * 10.0f) % 10;
    // A wrapped value ends in -8 here and so adds nothing. This also covers 3e20: its whole part
    // of about 300000000 fits an int, but ten times that does not.
    if (tenth >= 1) {
        text += '.';
        text += static_cast<char>('0' + tenth);
    }
    return text + suffix;
}

std::string MathUtilLite::FormatNum(int value) {
    return FormatNum(static_cast<float>(value));
}

std::string MathUtilLite::FormatTimeMS(int seconds, bool isShowMS) {
    if (!isShowMS) return CompositeFormat("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
    std::string text;
    if (seconds % 60 > 0) text = CompositeFormat("{0:D2}s", seconds % 60);
    // Minutes go in front of the seconds built above, and a part that is zero is left out: 120
    // gives "02m", not "02m00s".
    if (seconds >= 60) text = CompositeFormat("{0:D2}m", seconds / 60) + text;
    // Neither part is added for 0 or a negative count, so both read "0s".
    return text.empty() ? "0s" : text;
}

std::string MathUtilLite::FormatTimeHMS(int seconds, bool isShowHMS) {
    int h = seconds / 3600;
    // Total minutes less those in whole hours: 3725 s is 62 minutes, less 60 leaves 2, with 5
    // seconds over.
    int m = seconds / 60 - 60 * h;
    int sec = seconds % 60;
    if (!isShowHMS) return CompositeFormat("{0:D2}:{1:D2}:{2:D2}", h, m, sec);
    std::string text;
    if (sec > 0) text = CompositeFormat("{0:D2}s", sec);
    if (m > 0) text = CompositeFormat("{0:D2}m", m) + text;
    // Hours are not padded, unlike the other parts, so 3600 gives "1h".
    if (seconds >= 3600) text = std::to_string(h) + "h" + text;
    return text.empty() ? "0s" : text;
}

std::string MathUtilLite::Initial2UpperCase(std::string_view text) {
    std::string out(text);
    // Only a leading ASCII letter changes; other bytes, such as the start of a multi-byte
    // character, stay as they are.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are kept in lower case because Color16ToColor lowers its text before comparing.
struct NamedColor {
    std::string_view name;
    uint8_t r, g, b;
};

// The colour names the interface's HTML colour form accepts.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", 255, 0, 0},       {"cyan", 0, 255, 255},        {"blue", 0, 0, 255},
    {"darkblue", 0, 0, 160},  {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},
    {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},          {"fuchsia", 255, 0, 255},
    {"white", 255, 255, 255}, {"silver", 192, 192, 192},    {"grey", 128, 128, 128},
    {"black", 0, 0, 0},       {"orange", 255, 165, 0},      {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},    {"green", 0, 128, 0},         {"olive", 128, 128, 0},
    {"navy", 0, 0, 128},      {"teal", 0, 128, 128},        {"aqua", 0, 255, 255},
    {"magenta", 255, 0, 255},
}};

}  // namespace

eng::Color MathUtilLite::Color16ToColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        std::array<int, 8> digits{};
        // Checked before the loop, so the index never passes the eight digits held.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return eng::Color();
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexValue(hex[i]);
            if (digits[i] < 0) return eng::Color();
        }
        // Alpha starts at 255, so the forms without alpha digits come out opaque.
        eng::Color32 c(0, 0, 0, 255);
        uint8_t* channels[] = {&c.r, &c.g, &c.b, &c.a};
        bool shortForm = hex.size() <= 4;
        size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (size_t i = 0; i < count; ++i) {
            // A single digit is doubled, which equals times 17: "#F80" gives 255, 136 and 0. In
            // the long form "80" is 8 * 16 + 0 = 128.
            int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
            *channels[i] = static_cast<uint8_t>(v);
        }
        return eng::Color(c);
    }
    std::string lower(text);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return eng::Color(eng::Color32(named.r, named.g, named.b, 255));
    return eng::Color();
}

// Alpha is dropped and no "#" is written, so the caller must put one in front before
// Color16ToColor can read the digits back.
std::string MathUtilLite::ColorToColor16(eng::Color color) {
    eng::Color32 c(color);
    return CompositeFormat("{0:X2}{1:X2}{2:X2}", c.r, c.g, c.b);
}

namespace {

using List = std::span<const std::string_view>;

// Repeated entries in these tables are weights: Pick chooses an index, so a text listed five times
// comes up five times as often as one listed once.
constexpr std::string_view kVowels[] = {"a",  "a",  "a",   "a",    "a",  "e",  "e",  "e",    "e",
                                        "e",  "e",  "e",   "e",    "e",  "e",  "e",  "i",    "i",
                                        "i",  "o",  "o",   "o",    "u",  "y",  "ee", "ee",   "ea",
                                        "ea", "ey", "eau", "eigh", "oa", "oo", "ou", "ough", "ay"};
constexpr std::string_view kCommonConsonants[] = {"s", "s", "s", "s",  "t",  "t",  "t",  "t",  "t",  "n", "n",
                                                  "r", "l", "d", "sm", "sl", "sh", "sh", "th", "th", "th"};
constexpr std::string_view kLeadingClusters[] = {"sh", "sh", "st", "st", "b", "c", "f",  "g",
                                                 "h",  "k",  "l",  "m",  "p", "p", "ph", "wh"};
constexpr std::string_view kInnerClusters[] = {"x",  "ss", "ss", "ch", "ch", "ck", "ck", "dd",
                                               "kn", "rt", "gh", "mm", "nd", "nd", "nn", "pp",
                                               "ps", "tt", "ff", "rr", "rk", "mp", "ll"};
constexpr std::string_view kRareConsonants[] = {"j", "j", "j", "v", "v", "w", "w", "w", "z", "qu", "qu"};
// The most syllables a name may get: 2 in six cases of ten, 3 in three and 4 in one.
constexpr int kSyllableCounts[] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4};

// The list must not be empty, as there would be no index to draw.
std::string_view Pick(eng::Rng& rng, List list) {
    return list[static_cast<size_t>(rng.Next(static_cast<int>(list.size())))];
}

std::string Capitalised(std::string name) {
    return MathUtilLite::Initial2UpperCase(name);
}

bool EndsWith(const std::string& text, std::string_view tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "(.+)(ay|e|ee|ea|oo)$": one of the endings with at least one letter before it.
bool HasSoftEnding(const std::string& name) {
    for (std::string_view tail : {"ay", "e", "ee", "ea", "oo"})
        if (name.size() > tail.size() && EndsWith(name, tail)) return true;
    return false;
}

}  // namespace

// Joins consonant and vowel pairs, may stop early once the name is long enough, then picks an
// ending by a roll shifted by length. The order and number of draws decide the result, so adding
// or moving one changes the names that a given seed yields.
std::string MathUtilLite::GenerateSurname(eng::Rng& rng) {
    std::string name;
    int syllables = kSyllableCounts[rng.Next(static_cast<int>(std::size(kSyllableCounts)))];
    for (int i = 0; i < syllables; ++i) {
        int c = rng.Next(1000);
        // The first syllable takes common consonants in 77.5% of rolls, leading clusters in 21%
        // and rare ones in 1.5%. Later syllables give 10 points of the leading share to the inner
        // clusters, which therefore never begin a name.
        List consonants = c < 775              ? List(kCommonConsonants)
                          : (i > 0 && c < 875) ? List(kInnerClusters)
                          : c < 985            ? List(kLeadingClusters)
                                               : List(kRareConsonants);
        name += Pick(rng, consonants);
        name += Pick(rng, kVowels);
        size_t length = name.size();
        if (length < 5) continue;
        // From five letters on, four in five names stop here; those of five or six letters that do
        // not stop go on to another syllable if any is left.
        if (rng.Next(1000) < 800) break;
        if (length < 7) continue;
        // The draw stands on the left, so it is made even when a length above 7 would settle the
        // matter alone.
        if (rng.Next(1000) < 950 || length > 7) break;
    }

    int length = static_cast<int>(name.size());
    int c = rng.Next(1000);
    // Short names lean towards an ending and long ones away from it. With 6 letters a roll of 780
    // becomes 840 and adds "son"; with 7 or more the highest result is 999 - 175 = 824, so the
    // branches from "ski" down are out of reach.
    c = length < 7 ? c + 10 * length : c - 25 * length;
    if (c < 400) {
    } else if (c <= 774) {
        name += Pick(rng, kCommonConsonants);
    } else if (c <= 824) {
        name += Pick(rng, kLeadingClusters);
    } else if (c < 840) {
        name += "ski";
    } else if (c < 860) {
        name += "son";
    } else if (HasSoftEnding(name) || name.size() <= 4) {
        // Returns at once because the name is capitalised before the prefix goes on: "lee" gives
        // "McLee", while the last line would leave it as "Mclee".
        return "Mc" + Capitalised(name);
    } else {
        name += "ez";
    }
    return Capitalised(name);
}

std::string MathUtilLite::GenerateSurname() {
    // The shared generator is asked for a seed only, however many draws the name itself takes.
    eng::Rng rng(eng::Random::Range(0, std::numeric_limits<int>::max()));
    return GenerateSurname(rng);
}

namespace {

// The time is used as given, so the caller's clock decides what the stamp means. Times before 1970
// give negative values.
int64_t MillisecondsSinceEpoch(const eng::DateTime& time) {
    double ms = (time - eng::DateTime(eng::DateTime::UnixEpochTicks)).TotalMilliseconds();
    return eng::TruncToInt64(std::nearbyint(ms));
}

}  // namespace

int64_t MathUtilLite::GetTimeStamp() {
    return MillisecondsSinceEpoch(eng::DateTime::UtcNow());
}

int64_t MathUtilLite::GetTimeStamp(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond) {
    if (!eng::DateTime::IsValid(year, month, day, hour, minute, second, millisecond)) {
        eng::Log::Error(CompositeFormat("GetTimeStamp: no such date {0}-{1}-{2} {3}:{4}:{5}.{6}", year, month,
                                        day, hour, minute, second, millisecond));
        // 0 is also the stamp of 1970-01-01 00:00 itself, so only the log tells the two apart.
        return 0;
    }
    return MillisecondsSinceEpoch(eng::DateTime(year, month, day, hour, minute, second, millisecond));
}

int64_t MathUtilLite::GetTodayTimeStamp(int hour, int minute, int second, int millisecond) {
    // The clock is read once, so year, month and day belong to the same moment even around
    // midnight. The overload called next does the range check on the time of day.
    eng::DateTime today = eng::DateTime::UtcNow();
    return GetTimeStamp(today.Year(), today.Month(), today.Day(), hour, minute, second, millisecond);
}
