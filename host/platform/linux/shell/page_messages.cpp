// The pages' messages over WebKit's two script message channels: bridge
// calls, answered through the call queue, and drag requests.
#include <memory>
#include <string>
#include <utility>

#include "core/app_origin.hpp"
#include "core/bridge_endpoint.hpp"
#include "core/page_recovery.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "platform/linux/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

// The whole text of a page value; a C string would stop at its first NUL.
std::string whole_text(JSCValue* value) {
    GBytesHandle bytes(jsc_value_to_string_as_bytes(value));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    return std::string(data ? data : "", size);
}

std::string page_address(WebKitWebView* view) {
    const char* uri = webkit_web_view_get_uri(view);
    return uri ? uri : "";
}

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer data) {
    auto& web_view = *static_cast<WebView*>(data);
    // The reply may go out long after this handler has returned (a command
    // waiting for the desktop, or calls queued behind one), so it holds its
    // own references.
    std::shared_ptr<WebKitScriptMessageReply> held_reply(webkit_script_message_reply_ref(reply),
                                                         webkit_script_message_reply_unref);
    std::shared_ptr<JSCContext> js(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))), g_object_unref);
    auto send = [held_reply, js](const std::string& text) {
        GObjectHandle<JSCValue> value(jsc_value_new_string(js.get(), text.c_str()));
        webkit_script_message_reply_return_value(held_reply.get(), value.get());
    };
    const std::string page = page_address(web_view.view.get());
    if (!jsc_value_is_object(message)) {
        send(reply_to_non_call(page, kAppOrigin));
        return TRUE;
    }
    GObjectHandle<JSCValue> command_value(jsc_value_object_get_property(message, "command"));
    GObjectHandle<JSCValue> args_value(jsc_value_object_get_property(message, "args"));
    receive_bridge_call(*web_view.calls, page, kAppOrigin, whole_text(command_value.get()),
                        whole_text(args_value.get()), std::move(send));
    return TRUE;
}

void on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    static_cast<WebView*>(data)->calls->reject_waiting(kPageEndedCallText);
}

void on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data) {
    auto& web_view = *static_cast<WebView*>(data);
    if (!is_app_uri(page_address(web_view.view.get()))) return;
    GText action(jsc_value_to_string(webkit_javascript_result_get_js_value(message)));
    drag_window(web_view, action ? action.get() : "");
}

}  // namespace

// The handlers find the view and the queue through `web_view`, which
// disconnects them when it goes.
Status receive_page_messages(WebView& web_view, CallQueue& calls) {
    WebKitUserContentManager* content = web_view.content.get();
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeChannel, nullptr) ||
        !webkit_user_content_manager_register_script_message_handler(content, kDragChannel)) {
        return Error{"os canais de mensagens da página não puderam ser registrados"};
    }
    web_view.calls = &calls;
    g_signal_connect(content, (std::string("script-message-with-reply-received::") + kBridgeChannel).c_str(),
                     G_CALLBACK(&on_bridge_message), &web_view);
    g_signal_connect(content, (std::string("script-message-received::") + kDragChannel).c_str(),
                     G_CALLBACK(&on_drag_message), &web_view);
    g_signal_connect(web_view.view.get(), "web-process-terminated", G_CALLBACK(&on_web_process_ended), &web_view);
    return ok();
}

}  // namespace kavio
