/*
 * Grants a reload unless the last one was under 30 seconds ago.
 */
#include "core/page_recovery.hpp"

namespace kavio {

bool PageRecovery::reload_at_once(Clock::time_point now) {
    if (reloaded_ && now - *reloaded_ < kPageEndsAgainWithin) return false;
    reloaded_ = now;
    return true;
}

}  // namespace kavio
