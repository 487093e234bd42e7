#include "dispatch.hpp"

namespace kavio {

void dispatch_call(const Dispatcher& dispatcher, std::string_view command, std::string_view args_json,
                   Responder& responder) {
    // Arguments that are not an object (or no arguments at all) have no keys:
    // a known command then reports its first missing key.
    auto parsed = JsonObject::parse(args_json);
    const JsonObject args = parsed ? std::move(*parsed) : JsonObject{};
    if (!dispatcher || !dispatcher(command, args, responder)) {
        responder.reject(command_not_found_text(command));
        return;
    }
    if (!responder.settled()) responder.reject("command " + std::string(command) + " returned no result");
}

}  // namespace kavio
