// How a page's invoke(command, args) reaches the native commands.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/json_text.hpp"

namespace kavio {

// Settles one bridge call exactly once; later settlements are ignored. Values
// are JSON texts, decoded on the page side. A command that answers later keeps
// the responder (it moves, it is never copied).
class Responder {
public:
    using Settle = std::function<void(bool resolved, std::string json)>;

    explicit Responder(Settle settle) : settle_(std::move(settle)) {}
    Responder(Responder&& other) noexcept : settle_(std::exchange(other.settle_, nullptr)) {}
    Responder& operator=(Responder&& other) noexcept {
        settle_ = std::exchange(other.settle_, nullptr);
        return *this;
    }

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

// Runs a known command, which settles its call through the responder at once
// or later (moving the responder away to keep it); returns false for an
// unknown name without touching the responder. `args_json` is the argument
// object's JSON text, as the page sent it.
using Dispatcher = std::function<bool(std::string_view command, std::string_view args_json, Responder& responder)>;

// The rejection text for a command name that no dispatcher knows.
inline std::string command_not_found_text(std::string_view command) {
    return "Command " + std::string(command) + " not found";
}

// Hands one bridge call to the dispatcher; an unknown name rejects with its
// whole text, whatever characters it holds.
void dispatch_call(const Dispatcher& dispatcher, std::string_view command, std::string_view args_json,
                   Responder responder);

}  // namespace kavio
