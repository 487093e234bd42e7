// The pages' messages: bridge calls answered through the call queue, and the
// drag regions' requests, both only from the app's own documents. When the
// page's web process ends, the calls it left waiting are rejected unrun.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "core/call_queue.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

class PageMessages {
public:
    // Opens the bridge and drag channels of `view`'s content manager; drags
    // move the window that holds the view.
    static Result<std::unique_ptr<PageMessages>> open(WebKitWebView* view);
    ~PageMessages();
    PageMessages(const PageMessages&) = delete;
    PageMessages& operator=(const PageMessages&) = delete;

    // Where every bridge call goes, one at a time in arrival order; without
    // one, every command is unknown.
    void set_dispatcher(Dispatcher dispatcher) { calls_ = std::make_unique<CallQueue>(std::move(dispatcher)); }

private:
    explicit PageMessages(WebKitWebView* view);

    static gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                      gpointer self);
    static void on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
    static void on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

    // Held so that a message arriving as the window closes finds them still there.
    GObjectHandle<WebKitWebView> view_;
    GObjectHandle<WebKitUserContentManager> content_;
    std::unique_ptr<CallQueue> calls_ = std::make_unique<CallQueue>(nullptr);
};

}  // namespace kavio
