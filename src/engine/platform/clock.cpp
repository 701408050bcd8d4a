#include "engine/platform/clock.h"

#include <chrono>

namespace eng {
namespace {

std::atomic<const ClockSource*> g_override{nullptr};

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + since / 100;
}

std::int64_t ToUtcTicks(DateTime t) {
    return t.Kind() == DateTimeKind::Utc ? t.Ticks() : t.ToUniversalTime().Ticks();
}

}  // namespace

namespace Clock {

DateTime NowUtc() {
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
    DateTime next = DateTime(UtcTicks(), DateTimeKind::Utc).Add(span);
    ticks_.store(next.Ticks(), std::memory_order_relaxed);
}

}  // namespace eng
