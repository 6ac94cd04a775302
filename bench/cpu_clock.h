// The CPU time of the calling thread (user and system) as a std::chrono
// clock. The benchmarks time phases with it, so that their figures and ratios
// hold on a machine shared with other work, where wall-clock times also count
// the time the thread waited for a processor.
#ifndef BENCH_CPU_CLOCK_H_
#define BENCH_CPU_CLOCK_H_

#include <time.h>

#include <chrono>

namespace zentrova::bench {

struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
  }
};

}  // namespace zentrova::bench

#endif  // BENCH_CPU_CLOCK_H_
