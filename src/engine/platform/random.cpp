/*
 * Turns the 32-bit words of a four-word generator into integers, floats, directions and rotations
 * that depend only on the seed. Every draw comes from NextUInt32, so how many words a function
 * takes, and in what order, is part of its result: changing either shifts all later values. The
 * Random functions share one generator and reach it through WithShared, which holds a mutex; Rng's
 * own methods take no lock.
 */
#include "engine/platform/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// Advances x through the reference, so successive calls give different words. The unsigned
// arithmetic wraps on purpose.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Stretches a 32-bit seed over 128 bits of state. The cast to unsigned keeps a negative seed from
// being sign-extended: -1 starts as 4294967295.
Rng::State StateFromSeed(std::int32_t seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    Rng::State s{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                 static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;  // the all-zero state never moves
    return s;
}

// k must stay within 1 to 31: with 0 the right shift would be by 32, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Maps 32 random bits onto [0, span) by multiply-shift: no division, no bias worth noting at these sizes.
constexpr std::uint32_t Scale(std::uint32_t bits, std::uint32_t span) {
    // With span 10, bits 0x80000000 give 5 and 0xFFFFFFFF gives 9, so span itself is never
    // reached.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(bits) * span) >> 32);
}

int RangeInt(Rng& rng, int min, int max) {
    // An empty range draws nothing, so the sequence does not advance.
    if (max <= min) return min;
    // Subtracting in 64 bits matters: from -2147483648 to 2147483647 the span is 4294967295, which
    // fits uint32 but overflows int.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Scale(rng.NextUInt32(), span));
}

struct Shared {
    std::mutex mutex;
    Rng rng{0};
};

Shared& shared() {
    static Shared s;
    return s;
}

// f runs with the lock held and must not call a Random function, as the mutex is not recursive.
// The plain auto return hands back a value, never a reference into the shared generator.
template <typename F>
auto WithShared(F f) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return f(s.rng);
}

// Height drawn evenly over [-1, 1] covers equal areas of the sphere, so points do not crowd at the
// poles.
Vector3 OnSphere(Rng& rng) {
    double z = 2.0 * rng.NextFloatInclusive() - 1.0;
    double phi = kTwoPi * rng.NextDouble();
    double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)),
            static_cast<float>(z)};
}

}  // namespace

Rng::Rng(std::int32_t seed) : s_(StateFromSeed(seed)) {}

std::uint32_t Rng::NextUInt32() {
    // xoshiro128**
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes. The xor steps below use each other's results, so reordering them
    // gives another sequence.
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Rng::Next() {
    return static_cast<int>(Scale(NextUInt32(), std::numeric_limits<int>::max()));
}

int Rng::Next(int max) {
    return RangeInt(*this, 0, max);
}

int Rng::Next(int min, int max) {
    return RangeInt(*this, min, max);
}

double Rng::NextDouble() {
    std::uint64_t hi = NextUInt32();
    std::uint64_t lo = NextUInt32();
    // Keeps the top 53 bits, as many as a double holds exactly; dividing by 2^53 then stays below
    // 1.
    std::uint64_t bits = ((hi << 32) | lo) >> 11;
    return static_cast<double>(bits) * (1.0 / 9007199254740992.0);
}

float Rng::NextFloatInclusive() {
    // The 23 bits kept have the maximum 8388607, which divides to exactly 1.
    return static_cast<float>(NextUInt32() & 0x7FFFFFu) / 8388607.0f;
}

void Random::InitState(std::int32_t seed) {
    WithShared([&](Rng& rng) {
        rng = Rng(seed);
        return 0;
    });
}

Random::State Random::state() {
    return WithShared([](Rng& rng) { return rng.state(); });
}

void Random::SetState(const State& s) {
    WithShared([&](Rng& rng) {
        rng.SetState(s);
        return 0;
    });
}

int Random::Range(int min, int max) {
    return WithShared([&](Rng& rng) { return RangeInt(rng, min, max); });
}

float Random::Range(float min, float max) {
    float t = value();
    // Written so that t = 0 and t = 1 land exactly on the ends.
    return min * (1.0f - t) + max * t;
}

float Random::value() {
    return WithShared([](Rng& rng) { return rng.NextFloatInclusive(); });
}

Vector2 Random::insideUnitCircle() {
    return WithShared([](Rng& rng) {
        double angle = kTwoPi * rng.NextDouble();
        // The root evens out the area: a draw of 0.25 gives radius 0.5, the circle holding a
        // quarter of the disc.
        double r = std::sqrt(static_cast<double>(rng.NextFloatInclusive()));
        return Vector2(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
    });
}

Vector3 Random::onUnitSphere() {
    return WithShared([](Rng& rng) { return OnSphere(rng); });
}

Vector3 Random::insideUnitSphere() {
    return WithShared([](Rng& rng) {
        Vector3 dir = OnSphere(rng);
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives
        // 0.5.
        return dir * static_cast<float>(std::cbrt(static_cast<double>(rng.NextFloatInclusive())));
    });
}

Quaternion Random::rotation() {
    return WithShared([](Rng& rng) {
        double u1 = rng.NextDouble(), u2 = rng.NextDouble(), u3 = rng.NextDouble();
        // The squares of a and b add up to 1, which makes the quaternion unit length without
        // normalising.
        double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
        return Quaternion(
            static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
            static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3)));
    });
}

}  // namespace eng
