#pragma once

#include <cstddef>

namespace bl::bench {

// Heap allocations made by this process so far (the benchmark binary replaces operator new).
std::size_t allocationCount();

}  // namespace bl::bench
