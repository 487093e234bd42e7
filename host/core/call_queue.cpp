#include "core/call_queue.hpp"

#include <deque>
#include <utility>

#include "core/json_text.hpp"

namespace kavio {

struct CallQueue::State {
    struct Call {
        std::string command;
        std::string args_json;
        Responder::Settle reply;
    };

    Dispatcher dispatcher;
    std::deque<Call> waiting;
    bool busy = false;      // a call has started and not yet settled
    bool draining = false;  // run() is on the stack

    // Starts waiting calls while none is busy. A command that settles at once
    // comes back here through its responder; the loop, not recursion, then
    // starts the next, so a long line of quick calls needs no deep stack.
    static void run(const std::shared_ptr<State>& self) {
        if (self->draining) return;
        self->draining = true;
        while (!self->busy && !self->waiting.empty()) {
            Call call = std::move(self->waiting.front());
            self->waiting.pop_front();
            self->busy = true;
            std::weak_ptr<State> queue = self;
            Responder responder([queue, reply = std::move(call.reply)](bool resolved, std::string json) {
                reply(resolved, std::move(json));
                if (auto state = queue.lock()) {
                    state->busy = false;
                    run(state);
                }
            });
            dispatch_call(self->dispatcher, call.command, call.args_json, std::move(responder));
        }
        self->draining = false;
    }
};

CallQueue::CallQueue(Dispatcher dispatcher) : state_(std::make_shared<State>()) {
    state_->dispatcher = std::move(dispatcher);
}

CallQueue::~CallQueue() = default;

void CallQueue::push(std::string command, std::string args_json, Responder::Settle reply) {
    state_->waiting.push_back({std::move(command), std::move(args_json), std::move(reply)});
    State::run(state_);
}

void CallQueue::reject_waiting(std::string_view text) {
    // Taken out first: a reply may push another call.
    std::deque<State::Call> rejected = std::exchange(state_->waiting, {});
    for (State::Call& call : rejected) call.reply(false, json_quote(text));
}

}  // namespace kavio
