#pragma once
// Shared by the fuzzing entry points: the input as text, and a quiet console (the readers log every refusal).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Once per process; refusals are the point of the exercise, not news.
inline void Quiet() {
    static const bool done = [] {
        eng::Log::SetConsoleLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
        return true;
    }();
    (void)done;
}

// Stops the run on a broken property, so libFuzzer keeps the input.
inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fuzz
