// What the window does when the process that runs its page ends (a fault in
// it, or killed): the same for every shell, which only notices the end and
// shows what this decides.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace kavio {

// A page that ends again this soon after it was loaded again most likely ends
// every time: loading it once more would only make a window that never
// settles. The home page draws in a few seconds even on a loaded two-core
// machine; half a minute leaves room for that and is still "at once" to a
// person watching.
inline constexpr std::chrono::seconds kPageEndsAgainWithin{30};

// What the window shows in the page's place then, and its button.
inline constexpr std::string_view kPageEndedNotice = "A página do KAVIO parou de funcionar duas vezes seguidas.";
inline constexpr std::string_view kTryAgainLabel = "Tentar de novo";

// The rejection of the bridge calls the ended page made that had not started.
inline constexpr std::string_view kPageEndedCallText = "a página terminou antes de o pedido ser atendido";

class PageRecovery {
public:
    using Clock = std::chrono::steady_clock;

    // The page has ended at `now`: true when it is to be loaded again at once
    // (which counts as loading it again), false when the window is to show
    // the notice instead.
    bool reload_at_once(Clock::time_point now);
    // The person pressed the button: the page is loaded again at `now`.
    void tried_again(Clock::time_point now) { reloaded_ = now; }

private:
    std::optional<Clock::time_point> reloaded_;
};

}  // namespace kavio
