// Bridge calls, run one at a time in the order they arrive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/dispatch.hpp"

namespace kavio {

// A command that waits for the desktop (setting the wallpaper) holds back the
// calls behind it while the window goes on painting; each call's reply goes
// out when that call settles. Calls still waiting when the queue is destroyed
// are dropped unanswered, and a command that settles after that only replies.
// When the page that made them is gone, the calls not yet started are
// rejected without running: nobody waits for what they would do.
class CallQueue {
public:
    explicit CallQueue(Dispatcher dispatcher);
    ~CallQueue();
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    void push(std::string command, std::string args_json, Responder::Settle reply);

    // Rejects every call not yet started with `text`; the one under way goes
    // on to its end, as a half-done command (a wallpaper already asked for)
    // cannot be taken back.
    void reject_waiting(std::string_view text);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kavio
