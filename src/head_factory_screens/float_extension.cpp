/*
 * Clamps whole seconds at zero and splits them by integer division; the float overload truncates
 * and hands over.
 */
#include "head_factory_screens/float_extension.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/mathf.h"
#include "framework/composite_format.h"

std::string FloatExtension::ToTimeFormat(float seconds) {
    return ToTimeFormat(eng::TruncToInt64(seconds));
}

std::string FloatExtension::ToTimeFormat(std::int64_t seconds) {
    const std::int64_t whole = std::max<std::int64_t>(0, seconds);
    // 3725 gives 01:02:05, and 90000 gives 25:00:00.
    return CompositeFormat("{0:D2}:{1:D2}:{2:D2}", whole / 3600, whole / 60 % 60, whole % 60);
}
