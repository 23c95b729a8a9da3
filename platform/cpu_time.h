#pragma once
// CPU time of the calling thread, for the figures the benchmarks print.
#include <cstdint>

namespace vardle {

std::int64_t ThreadCpuMicroseconds();

}  // namespace vardle
