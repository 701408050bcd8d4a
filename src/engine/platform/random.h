#pragma once
// Random numbers that are the same on every run and platform for a given seed. The mapping from raw bits to
// ranges is our own (no std:: distributions, whose output differs between standard libraries).
//
// eng::Random is the one shared generator scripts use (starts as InitState(0); the app may reseed it).
// eng::Rng is an independent generator for code that keeps its own.

#include <array>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

class Rng {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Rng(std::int32_t seed);

    // [0, 2147483647)
    int Next();
    // [0, max); 0 when max <= 0.
    int Next(int max);
    // [min, max); min when max <= min.
    int Next(int min, int max);
    // [0, 1)
    double NextDouble();
    // [0, 1], both ends reachable.
    float NextFloatInclusive();
    std::uint32_t NextUInt32();

    const State& state() const { return s_; }
    void SetState(const State& s) { s_ = s; }

private:
    State s_;
};

class Random {
public:
    using State = Rng::State;

    static void InitState(std::int32_t seed);
    static State state();
    static void SetState(const State& s);

    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats, both ends included (min > max works the other way round).
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }
};

}  // namespace eng
