#include "platform/linux/real_time_limit.hpp"

#include <signal.h>
#include <sys/resource.h>

namespace kavio {
namespace {

// Microseconds of processor time without blocking: a spin is cut short well
// before anybody sees it, and a thread doing real work blocks long before.
constexpr rlim_t kRealTimeBudgetUs = 10'000;

}  // namespace

void bound_real_time_spins() {
    // Ignored, the signal cannot end a process in which nothing handles it;
    // WebKit installs its handler before it makes any thread real-time.
    struct sigaction current {};
    if (sigaction(SIGXCPU, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXCPU, &ignore, nullptr);
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= kRealTimeBudgetUs) return;
    // The hard limit stays (past it the kernel ends the process); it is at
    // least the soft one, so above the budget too.
    limit.rlim_cur = kRealTimeBudgetUs;
    setrlimit(RLIMIT_RTTIME, &limit);
}

}  // namespace kavio
