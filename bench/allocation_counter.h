#pragma once
// Every allocation of the benchmark program goes through a counting operator new (the array and nothrow
// forms end there too), so a benchmark can report allocations per iteration.

#include <cstdint>

namespace bench {

std::uint64_t AllocationsSoFar();

}  // namespace bench
