#pragma once
// The older currency format, kept for the code that still reaches for it.

#include <array>
#include <cstdint>
#include <string>

class StringUtils {
public:
    static inline const std::array<std::string, 3> unitList = {"", "K", "M"};

    // floor(value x 10^digits + 0.5) / 10^digits: halves round up.
    static float Round(float value, int digits);

    // Divides by 1000 while at or above 1000 and appends the unit: 1234567 with 1 digit gives "1.2M".
    // Past the last unit the error is logged and the plain number comes back.
    static std::string FormatCurrency(int64_t number, int digit);
};
