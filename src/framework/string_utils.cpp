/*
 * Shortens large numbers for display by dividing them down to a unit and then rounding.
 */
#include "framework/string_utils.h"

#include <cmath>

#include "engine/platform/culture.h"
#include "engine/platform/log.h"

float StringUtils::Round(float value, int digits) {
    float scale = std::pow(10.0f, static_cast<float>(digits));
    return std::floor(value * scale + 0.5f) / scale;
}

std::string StringUtils::FormatCurrency(int64_t number, int digit) {
    float x = static_cast<float>(number);
    size_t i = 0;
    if (number >= 1000) {
        while (x >= 1000.0f) {
            x /= 1000.0f;
            ++i;
        }
    }
    // `i` counts the divisions: 1000000000 takes three, which is past the last unit, so the plain
    // digits are returned.
    if (i < unitList.size()) return eng::FormatFloat(Round(x, digit)) + unitList[i];
    eng::Log::Error("超出单位表中的最大单位");
    return std::to_string(number);
}
