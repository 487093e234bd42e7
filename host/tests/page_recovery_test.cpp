#include "core/page_recovery.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kavio {
namespace {

using namespace std::chrono_literals;

TEST(PageRecovery, ReloadsUnlessThePageEndsAgainSoonAfterItWasLoadedAgain) {
    // Each case: when the page ended and whether the window loads it again
    // at once, or a press on the button (seconds from the start).
    struct Step {
        int at;
        bool ended;  // false: the person presses "Tentar de novo"
        bool reloads;
    };
    const std::vector<Step> steps = {
        {100, true, true},    // the first end ever
        {110, true, false},   // again ten seconds later: the notice
        {200, false, false},  // tried again...
        {205, true, false},   // ...and it ended at once: the notice again
        {300, false, false},  // tried again...
        {331, true, true},    // ...and it ran for longer than the bound
        {361, true, true},    // exactly the bound later: loaded again
    };
    PageRecovery recovery;
    const auto start = PageRecovery::Clock::time_point{};
    for (const Step& step : steps) {
        const auto now = start + std::chrono::seconds(step.at);
        if (step.ended) {
            EXPECT_EQ(recovery.reload_at_once(now), step.reloads) << "at " << step.at;
        } else {
            recovery.tried_again(now);
        }
    }
}

}  // namespace
}  // namespace kavio
