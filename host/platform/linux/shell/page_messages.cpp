#include "platform/linux/shell/page_messages.hpp"

#include <string>
#include <utility>

#include "core/app_origin.hpp"
#include "core/bridge_endpoint.hpp"
#include "core/page_recovery.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "platform/linux/shell/window_drag.hpp"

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

}  // namespace

PageMessages::PageMessages(WebKitWebView* view)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(webkit_web_view_get_user_content_manager(view)))) {}

Result<std::unique_ptr<PageMessages>> PageMessages::open(WebKitWebView* view) {
    std::unique_ptr<PageMessages> messages(new PageMessages(view));
    WebKitUserContentManager* content = messages->content_.get();
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeChannel, nullptr) ||
        !webkit_user_content_manager_register_script_message_handler(content, kDragChannel)) {
        return Error{"os canais de mensagens da página não puderam ser registrados"};
    }
    g_signal_connect(content, (std::string("script-message-with-reply-received::") + kBridgeChannel).c_str(),
                     G_CALLBACK(&PageMessages::on_bridge_message), messages.get());
    g_signal_connect(content, (std::string("script-message-received::") + kDragChannel).c_str(),
                     G_CALLBACK(&PageMessages::on_drag_message), messages.get());
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&PageMessages::on_web_process_ended), messages.get());
    return messages;
}

PageMessages::~PageMessages() {
    g_signal_handlers_disconnect_by_data(content_.get(), this);
    g_signal_handlers_disconnect_by_data(view_.get(), this);
}

gboolean PageMessages::on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                         gpointer self) {
    auto* messages = static_cast<PageMessages*>(self);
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
    const std::string page = page_address(messages->view_.get());
    if (!jsc_value_is_object(message)) {
        send(reply_to_non_call(page, kAppOrigin));
        return TRUE;
    }
    GObjectHandle<JSCValue> command_value(jsc_value_object_get_property(message, "command"));
    GObjectHandle<JSCValue> args_value(jsc_value_object_get_property(message, "args"));
    receive_bridge_call(*messages->calls_, page, kAppOrigin, whole_text(command_value.get()),
                        whole_text(args_value.get()), std::move(send));
    return TRUE;
}

void PageMessages::on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    static_cast<PageMessages*>(self)->calls_->reject_waiting(kPageEndedCallText);
}

void PageMessages::on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
    WebKitWebView* view = static_cast<PageMessages*>(self)->view_.get();
    // Once the window has closed the view stands alone, with nothing to move.
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
    if (!GTK_IS_WINDOW(window) || !is_app_uri(page_address(view))) return;
    GText action(jsc_value_to_string(webkit_javascript_result_get_js_value(message)));
    drag_window(GTK_WINDOW(window), action ? action.get() : "");
}

}  // namespace kavio
