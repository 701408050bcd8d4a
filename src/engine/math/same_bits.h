#pragma once
// Equality to the bit, what a cache of float values keys on: unlike ==, it tells -0 from 0, and a NaN
// equals itself. For plain structs of floats without padding (vectors, quaternions, matrices).

#include <cstring>
#include <type_traits>

namespace eng {

template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace eng
