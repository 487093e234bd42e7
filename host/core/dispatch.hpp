// How a page's invoke(command, args) reaches the native commands.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "json_text.hpp"

namespace kavio {

// Settles one bridge call exactly once; later settlements are ignored. Values
// are JSON texts, decoded on the page side.
class Responder {
public:
    using Settle = std::function<void(bool resolved, std::string json)>;

    explicit Responder(Settle settle) : settle_(std::move(settle)) {}

    void resolve_json(std::string json) { settle(true, std::move(json)); }
    void reject_json(std::string json) { settle(false, std::move(json)); }
    // Result and error texts as JSON strings.
    void resolve(std::string_view text) { resolve_json(json_quote(text)); }
    void reject(std::string_view text) { reject_json(json_quote(text)); }

    bool settled() const { return !settle_; }

private:
    void settle(bool resolved, std::string json) {
        if (!settle_) return;
        Settle once = std::move(settle_);
        settle_ = nullptr;
        once(resolved, std::move(json));
    }

    Settle settle_;
};

// Runs a known command and settles its call; returns false for an unknown name
// without touching the responder.
using Dispatcher = std::function<bool(std::string_view command, const JsonObject& args, Responder& responder)>;

// The rejection text for a command name that no dispatcher knows.
inline std::string command_not_found_text(std::string_view command) {
    return "Command " + std::string(command) + " not found";
}

// Hands one bridge call to the dispatcher: unreadable arguments and unknown
// names reject before any command runs.
void dispatch_call(const Dispatcher& dispatcher, std::string_view command, std::string_view args_json,
                   Responder& responder);

}  // namespace kavio
