#pragma once
// The one source of "now". Game code asks Clock for the time; tests install a FakeClock that can be set and
// advanced. Local time is derived from UTC through the process time zone (TZ) at each instant.

#include <atomic>
#include <cstdint>

#include "engine/platform/date_time.h"

namespace eng {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Current UTC ticks (100 ns since 0001-01-01).
    virtual std::int64_t UtcTicks() const = 0;
};

namespace Clock {

// The ticks of a system time (seconds and nanoseconds since 1970), held within the years 1 to 9999.
std::int64_t TicksFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds);

DateTime NowUtc();
DateTime NowLocal();
// Installs a source (nullptr restores the system clock). The caller keeps it alive while installed.
void SetOverride(const ClockSource* source);
const ClockSource* Override();

}  // namespace Clock

// Stands still until told to move. Installs itself on construction and restores the previous source when
// destroyed. Thread-safe reads.
class FakeClock final : public ClockSource {
public:
    // Starts at the given instant; a local or unspecified value is read as local time.
    explicit FakeClock(DateTime start = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc));
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t UtcTicks() const override { return ticks_.load(std::memory_order_relaxed); }
    void Set(DateTime now);
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

private:
    std::atomic<std::int64_t> ticks_;
    const ClockSource* previous_;
};

}  // namespace eng
