// Bridge calls, run one at a time in the order they arrive.
#pragma once

#include <memory>
#include <string>

#include "core/dispatch.hpp"

namespace kavio {

// A command that waits for the desktop (setting the wallpaper) holds back the
// calls behind it while the window goes on painting; each call's reply goes
// out when that call settles. Calls still waiting when the queue is destroyed
// are dropped unanswered, and a command that settles after that only replies.
class CallQueue {
public:
    explicit CallQueue(Dispatcher dispatcher);
    ~CallQueue();
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    void push(std::string command, std::string args_json, Responder::Settle reply);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kavio
