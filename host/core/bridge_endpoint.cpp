/*
 * Turns a page's message into a reply: a foreign page is refused at once, a call from the app's
 * own page joins the queue, and each outcome is wrapped as a JSON array of a flag and a value.
 */
#include "core/bridge_endpoint.hpp"

#include "core/json_text.hpp"
#include "core/navigation_policy.hpp"

namespace kavio {

std::string bridge_reply(bool resolved, std::string_view json) {
    std::string out;
    // The 8 extra bytes are the longest wrapper, "[false," and "]", so the text never has to
    // regrow.
    out.reserve(json.size() + 8);
    out += resolved ? "[true," : "[false,";
    out += json;
    out += ']';
    return out;
}

namespace {

std::string foreign_page_reply() {
    return bridge_reply(false, json_quote("the bridge serves only the app's own pages"));
}

}  // namespace

void receive_bridge_call(CallQueue& calls, std::string_view page_uri, std::string_view app_origin, std::string command,
                         std::string args_json, std::function<void(std::string reply)> send) {
    if (!is_app_address(page_uri, app_origin)) {
        send(foreign_page_reply());
        return;
    }
    // An idle queue starts the call inside push, so `send` may run before this function returns.
    calls.push(
        std::move(command), std::move(args_json),
        [send = std::move(send)](bool resolved, const std::string& json) { send(bridge_reply(resolved, json)); });
}

std::string reply_to_non_call(std::string_view page_uri, std::string_view app_origin) {
    if (!is_app_address(page_uri, app_origin)) return foreign_page_reply();
    return bridge_reply(false, json_quote("not a bridge call: pages call the host through hostBridge.invoke"));
}

}  // namespace kavio
