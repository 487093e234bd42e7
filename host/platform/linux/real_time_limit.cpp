#include "platform/linux/real_time_limit.hpp"

#include <signal.h>
#include <sys/resource.h>

namespace kavio {
namespace {

// Microseconds of processor time without blocking: a spin is cut short well
// before anybody sees it, and a thread doing real work blocks long before.
constexpr rlim_t kRealTimeBudgetUs = 10'000;

// What this process was started with, where bound_real_time_spins() changed
// it. Process-wide like the kernel's state it mirrors: written as the limit
// is lowered, before the web view starts, and from then on only read.
struct Inherited {
    bool limit_lowered = false;
    rlimit limit{};
    bool signal_was_default = false;
};
Inherited inherited;

}  // namespace

void bound_real_time_spins() {
    // Ignored, the signal cannot end a process in which nothing handles it;
    // WebKit installs its handler before it makes any thread real-time.
    struct sigaction current {};
    if (sigaction(SIGXCPU, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (sigaction(SIGXCPU, &ignore, nullptr) == 0) inherited.signal_was_default = true;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= kRealTimeBudgetUs) return;
    const rlimit before = limit;
    // The hard limit stays (past it the kernel ends the process); it is at
    // least the soft one, so above the budget too.
    limit.rlim_cur = kRealTimeBudgetUs;
    if (setrlimit(RLIMIT_RTTIME, &limit) != 0) return;
    inherited.limit = before;
    inherited.limit_lowered = true;
}

void restore_inherited_limits() {
    if (inherited.limit_lowered) setrlimit(RLIMIT_RTTIME, &inherited.limit);
    if (inherited.signal_was_default) {
        struct sigaction default_action {};
        default_action.sa_handler = SIG_DFL;
        sigaction(SIGXCPU, &default_action, nullptr);
    }
}

}  // namespace kavio
