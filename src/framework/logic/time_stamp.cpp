#include "framework/logic/time_stamp.h"

#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace {

const eng::DateTime kStart(1970, 1, 1);

}  // namespace

int64_t TimeStamp::GetTimeStamp(const eng::DateTime& dateTime) {
    double seconds = (dateTime - kStart).TotalSeconds();
    return eng::TruncToInt64(std::nearbyint(seconds));
}

eng::DateTime TimeStamp::GetDateTime(int64_t TimeStamp) {
    constexpr int64_t perSecond = eng::TimeSpan::TicksPerSecond;
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / perSecond;
    // Beyond the limit the product would overflow; the saturated ticks are clamped (and logged) by AddTicks.
    int64_t ticks = TimeStamp > limit    ? std::numeric_limits<int64_t>::max()
                    : TimeStamp < -limit ? std::numeric_limits<int64_t>::min()
                                         : TimeStamp * perSecond;
    return kStart.AddTicks(ticks);
}
