// Every allocation of the benchmark binary is counted, so a benchmark can
// say how many a warmed-up frame makes.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
