// The pages' messages over the runtime's web messages: bridge calls,
// answered through the call queue, and drag requests.

#include <string>

#include "core/app_origin.hpp"
#include "core/bridge_endpoint.hpp"
#include "core/json_text.hpp"
#include "core/navigation_policy.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

// A JSON string member's text, or empty when it is absent or not a string.
std::string string_member(const JsonObject& message, std::string_view key) {
    const std::optional<std::string_view> raw = message.raw(key);
    if (!raw) return {};
    Result<std::string> text = json_decode_string(*raw);
    return text ? std::move(*text) : std::string();
}

// The start script numbers its calls 1, 2, 3...; anything else cannot be answered.
bool is_call_id(std::string_view id) {
    return !id.empty() && id.size() <= 16 && id.find_first_not_of("0123456789") == std::string_view::npos;
}

// The message's JSON as UTF-8 into `text`; the runtime's UTF-16 copy is let
// go at once, as a picture's call runs to megabytes.
HRESULT read_message(ICoreWebView2WebMessageReceivedEventArgs* event, std::string& text) {
    wchar_t* raw_json = nullptr;
    if (HRESULT result = event->get_WebMessageAsJson(&raw_json); FAILED(result)) return result;
    const CoTaskText json(raw_json);
    text = to_wtf8(json.get());
    return S_OK;
}

// The argument object's own text, cut out of the message's text in place:
// the picture's numbers are neither copied nor unescaped on their way to the
// dispatcher. `start` and `length` place it in `text`.
std::string cut_out(std::string text, std::size_t start, std::size_t length) {
    text.resize(start + length);
    text.erase(0, start);
    return text;
}

HRESULT receive(ICoreWebView2* view, CallQueue& calls, WebView& web_view,
                ICoreWebView2WebMessageReceivedEventArgs* event) {
    wchar_t* raw_source = nullptr;
    if (HRESULT result = event->get_Source(&raw_source); FAILED(result)) return result;
    const CoTaskText source(raw_source);
    std::string text;
    if (HRESULT result = read_message(event, text); FAILED(result)) return result;

    const std::string page = to_wtf8(source.get());
    // The parsed object's members are views into the text, which must outlive them.
    Result<JsonObject> message = JsonObject::parse(text);
    if (!message) return S_OK;  // not the start script's

    if (message->raw("drag")) {
        if (is_app_address(page, kAppOrigin)) drag_window(web_view, string_member(*message, "drag"));
        return S_OK;
    }
    const std::optional<std::string_view> id = message->raw("id");
    if (!id || !is_call_id(*id)) return S_OK;
    const ComPtr<ICoreWebView2> held_view = ComPtr<ICoreWebView2>::retain(view);
    auto send = [held_view, id = std::string(*id)](const std::string& reply) {
        const std::wstring answer = to_utf16("{\"id\":" + id + ",\"reply\":" + json_quote(reply) + "}");
        held_view->PostWebMessageAsJson(answer.c_str());
    };
    std::string command = string_member(*message, "command");
    // The page posts the argument object itself; one that JSON cannot write
    // (a function) is left out of the message, and the call has no arguments.
    std::string args = "{}";
    if (const std::optional<std::string_view> raw_args = message->raw("args")) {
        const auto start = static_cast<std::size_t>(raw_args->data() - text.data());
        args = cut_out(std::move(text), start, raw_args->size());
    }
    receive_bridge_call(calls, page, kAppOrigin, std::move(command), std::move(args), std::move(send));
    return S_OK;
}

}  // namespace

// `web_view` is the session's own, which outlives its views' messages.
Status receive_page_messages(WebView& web_view, CallQueue& calls) {
    ICoreWebView2* view = web_view.view.get();
    auto handler =
        make_handler<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler>(
            [&calls, &web_view](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* event) {
                return receive(sender, calls, web_view, event);
            });
    EventRegistrationToken token{};
    if (HRESULT result = view->add_WebMessageReceived(handler.get(), &token); FAILED(result)) {
        return Error{"cannot receive the pages' messages: " + hresult_text(result)};
    }
    return ok();
}

}  // namespace kavio
