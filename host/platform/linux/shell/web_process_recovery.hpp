// The page's web process ending (a fault in it, or killed) would leave the
// window frozen on its last frame. Instead the window loads the page again at
// its address; should it end again soon after, the window shows a short
// notice with a button to try again in the page's place.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "core/page_recovery.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

class WebProcessRecovery {
public:
    // Watches `view`, which `window` holds, while this object lives.
    WebProcessRecovery(GtkWindow* window, WebKitWebView* view);
    ~WebProcessRecovery();
    WebProcessRecovery(const WebProcessRecovery&) = delete;
    WebProcessRecovery& operator=(const WebProcessRecovery&) = delete;

    // The notice while the window shows it, else null.
    GtkWidget* notice() const { return notice_; }

private:
    static void on_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static void on_try_again(GtkButton*, gpointer self);
    void show_notice();
    void show_page();

    GtkWidget* window_;  // cleared by GTK when the window is destroyed
    // Held: out of the window while the notice is shown.
    GObjectHandle<WebKitWebView> view_;
    GtkWidget* notice_ = nullptr;  // cleared by GTK when it is destroyed
    std::string address_;          // the page to load again
    PageRecovery recovery_;
};

}  // namespace kavio
