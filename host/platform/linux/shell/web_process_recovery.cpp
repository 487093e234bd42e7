#include "platform/linux/shell/web_process_recovery.hpp"

#include <string_view>
#include <utility>

#include "core/app_origin.hpp"
#include "platform/linux/shell/document_server.hpp"

namespace kavio {
namespace {

// The pages' text colour: the window behind the notice is the pages' dark.
constexpr char kNoticeStyle[] = "label { color: #f0f0f0; font-size: 15px; }";

void add_style(GtkWidget* widget, const char* css) {
    GObjectHandle<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

WebProcessRecovery::WebProcessRecovery(GtkWindow* window, WebKitWebView* view)
    : window_(GTK_WIDGET(window)), view_(WEBKIT_WEB_VIEW(g_object_ref(view))) {
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&WebProcessRecovery::on_ended), this);
}

WebProcessRecovery::~WebProcessRecovery() {
    g_signal_handlers_disconnect_by_data(view_.get(), this);
    // The window, should it outlive this, gets its page back.
    if (notice_ && window_) show_page();
    if (window_) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void WebProcessRecovery::on_ended(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self) {
    auto* recovery = static_cast<WebProcessRecovery*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    // A process that ended before any document of the app showed leaves the
    // start document to load.
    recovery->address_ = uri && is_app_uri(uri) ? uri : app_uri(kStartDocument);
    if (!recovery->window_ || recovery->notice_) return;
    if (recovery->recovery_.reload_at_once(PageRecovery::Clock::now())) {
        webkit_web_view_load_uri(view, recovery->address_.c_str());
    } else {
        recovery->show_notice();
    }
}

void WebProcessRecovery::on_try_again(GtkButton*, gpointer self) {
    auto* recovery = static_cast<WebProcessRecovery*>(self);
    recovery->recovery_.tried_again(PageRecovery::Clock::now());
    recovery->show_page();
    webkit_web_view_load_uri(recovery->view_.get(), recovery->address_.c_str());
}

// In the view's place, which stays held here meanwhile: the dead page's last
// frame would otherwise stay, and turn blank once the window is redrawn.
void WebProcessRecovery::show_notice() {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
    gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
    const std::string text(kPageEndedNotice), label_text(kTryAgainLabel);
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    add_style(label, kNoticeStyle);
    GtkWidget* button = gtk_button_new_with_label(label_text.c_str());
    gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
    g_signal_connect(button, "clicked", G_CALLBACK(&WebProcessRecovery::on_try_again), this);
    gtk_container_add(GTK_CONTAINER(box), label);
    gtk_container_add(GTK_CONTAINER(box), button);

    gtk_container_remove(GTK_CONTAINER(window_), GTK_WIDGET(view_.get()));
    gtk_container_add(GTK_CONTAINER(window_), box);
    notice_ = box;
    g_object_add_weak_pointer(G_OBJECT(notice_), reinterpret_cast<gpointer*>(&notice_));
    gtk_widget_show_all(box);
    gtk_widget_grab_focus(button);
}

void WebProcessRecovery::show_page() {
    g_object_remove_weak_pointer(G_OBJECT(notice_), reinterpret_cast<gpointer*>(&notice_));
    gtk_widget_destroy(std::exchange(notice_, nullptr));
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_.get()));
    gtk_widget_show(GTK_WIDGET(view_.get()));
    gtk_widget_grab_focus(GTK_WIDGET(view_.get()));
}

}  // namespace kavio
