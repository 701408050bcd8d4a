#pragma once
// Seconds as "hh:mm:ss": whole seconds (truncated), the hours not wrapped at 24; a negative or non-number
// time reads as 0.

#include <cstdint>
#include <string>

struct FloatExtension {
    static std::string ToTimeFormat(float seconds);
    // The same for whole seconds, exact beyond a float's range of whole numbers.
    static std::string ToTimeFormat(std::int64_t seconds);
};
