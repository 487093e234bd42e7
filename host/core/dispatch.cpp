/*
 * Passes a call to the dispatcher and rejects it when the dispatcher returns false or is empty, as
 * calling an empty std::function would throw.
 */
#include "core/dispatch.hpp"

namespace kavio {

void dispatch_call(const Dispatcher& dispatcher, std::string_view command, std::string_view args_json,
                   Responder responder) {
    if (!dispatcher || !dispatcher(command, args_json, responder)) responder.reject(command_not_found_text(command));
}

}  // namespace kavio
