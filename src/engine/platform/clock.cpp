/*
 * Reads the time as UTC ticks from one process-wide source pointer, or from the system clock while
 * that pointer is null. NowUtc loads the pointer on each call, and NowLocal converts its result. A
 * FakeClock puts itself there and later puts back the source it found, so nested fakes must be
 * destroyed in reverse order.
 */
#include "engine/platform/clock.h"

#include <time.h>

#include <algorithm>

namespace eng {
namespace {

std::atomic<const ClockSource*> g_override{nullptr};

// Read as seconds and nanoseconds: a count of nanoseconds in 64 bits (the standard clock's) ends in 2262.
std::int64_t SystemUtcTicks() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Clock::TicksFromUnixTime(now.tv_sec, now.tv_nsec);
}

std::int64_t ToUtcTicks(DateTime t) {
    return t.Kind() == DateTimeKind::Utc ? t.Ticks() : t.ToUniversalTime().Ticks();
}

}  // namespace

namespace Clock {

std::int64_t TicksFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds) {
    constexpr std::int64_t kFirst =
        (DateTime::MinTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kLast = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before multiplying, so that extreme seconds cannot overflow 64 bits.
    if (seconds < kFirst) return DateTime::MinTicks;
    if (seconds > kLast) return DateTime::MaxTicks;
    // A tick is 100 ns: 1 s and 500,000,000 ns become 10,000,000 + 5,000,000 ticks after the
    // epoch.
    const std::int64_t fraction = std::clamp<std::int64_t>(nanoseconds, 0, 999'999'999) / 100;
    return std::clamp(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + fraction,
                      DateTime::MinTicks, DateTime::MaxTicks);
}

DateTime NowUtc() {
    // Pairs with the release in SetOverride: a thread that sees the source also sees its
    // initialized fields.
    const ClockSource* source = g_override.load(std::memory_order_acquire);
    return DateTime(source ? source->UtcTicks() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime NowLocal() {
    return NowUtc().ToLocalTime();
}

void SetOverride(const ClockSource* source) {
    g_override.store(source, std::memory_order_release);
}

const ClockSource* Override() {
    return g_override.load(std::memory_order_acquire);
}

}  // namespace Clock

FakeClock::FakeClock(DateTime start) : ticks_(ToUtcTicks(start)), previous_(Clock::Override()) {
    Clock::SetOverride(this);
}

FakeClock::~FakeClock() {
    // Only undo our own installation; a later override stays where its owner put it.
    const ClockSource* expected = this;
    g_override.compare_exchange_strong(expected, previous_, std::memory_order_acq_rel);
}

void FakeClock::Set(DateTime now) {
    ticks_.store(ToUtcTicks(now), std::memory_order_relaxed);
}

void FakeClock::Advance(TimeSpan span) {
    // The load and the store are separate steps, so only one thread at a time may move the clock.
    DateTime next = DateTime(UtcTicks(), DateTimeKind::Utc).Add(span);
    ticks_.store(next.Ticks(), std::memory_order_relaxed);
}

}  // namespace eng
