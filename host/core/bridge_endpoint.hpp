// The host's end of the bridge, the same for every shell: a page's message
// in, a reply text out. A shell adds only how the two travel.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/call_queue.hpp"

namespace kavio {

// The reply text a page's start script reads: "[true," or "[false," then the
// value as JSON and "]".
std::string bridge_reply(bool resolved, std::string_view json);

// One invoke() from the page at `page_uri`. Only the app's own documents are
// served: any other page gets a rejection and nothing runs. Otherwise the
// call joins `calls` and `send` gets its reply when it settles.
void receive_bridge_call(CallQueue& calls, std::string_view page_uri, std::string_view app_origin, std::string command,
                         std::string args_json, std::function<void(std::string reply)> send);

// The reply to a message on the bridge's channel that is not a call (the start
// script sends none such): a page of the app is told so, any other page gets
// the refusal its calls would get.
std::string reply_to_non_call(std::string_view page_uri, std::string_view app_origin);

}  // namespace kavio
