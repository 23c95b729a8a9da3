#include "platform/cpu_time.h"

#include <time.h>

namespace vardle {

std::int64_t ThreadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace vardle
