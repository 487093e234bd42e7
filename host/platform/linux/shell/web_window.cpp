#include "platform/linux/shell/web_window.hpp"

#include <utility>

#include "core/app_identity.hpp"
#include "platform/linux/real_time_limit.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/shell/page_background.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

GObjectHandle<WebKitSettings> view_settings() {
    GObjectHandle<WebKitSettings> settings(webkit_settings_new());
    // A software GL canvas under a plain X server is far slower than the
    // unaccelerated one for the engine's many small fills.
    webkit_settings_set_enable_2d_canvas_acceleration(settings.get(), FALSE);
    // Never composited. Composited, every frame goes through GL, in software
    // where there is no GPU: the loading spinner turning on the compositor
    // thread holds the home page's drawing back on a two-core machine, and a
    // page's first composited frames reach the window well after the page
    // has drawn them. Switching between the two modes is worse still: the
    // window shows a stale frame until the new mode's first one. The price
    // is the backdrop blur of the pills, the viewer's bar and the toast,
    // which only the compositor draws; their translucent fill stays.
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    return settings;
}

}  // namespace

std::string default_storage_dir() {
    GText dir(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), nullptr));
    return dir.get();
}

Result<std::unique_ptr<WebWindow>> WebWindow::create(const WebWindowOptions& options) {
    if (!options.assets) return Error{"não há documentos a servir"};
    std::unique_ptr<WebWindow> window(new WebWindow());
    if (Status built = window->build(options); !built) return Error{built.error()};
    return window;
}

Status WebWindow::build(const WebWindowOptions& options) {
    // Before the context starts WebKit's threads and processes.
    bound_real_time_spins();
    const std::string cache_dir = options.storage_dir + "/cache";
    GObjectHandle<WebKitWebsiteDataManager> data(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", options.storage_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    web_view_.context.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    if (!web_view_.context) return Error{"o contexto do web view não pôde ser criado"};
    if (Status served = serve_app_documents(web_view_, *options.assets); !served) return served;

    web_view_.content.reset(webkit_user_content_manager_new());
    add_page_start_script(web_view_.content.get());
    GObjectHandle<WebKitSettings> settings = view_settings();
    web_view_.view.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_view_.context.get(), "user-content-manager",
                     web_view_.content.get(), "settings", settings.get(), nullptr))));
    if (!web_view_.view) return Error{"o web view não pôde ser criado"};
    if (Status receiving = receive_page_messages(web_view_, calls_); !receiving) return receiving;
    web_view_.open_external = options.open_external;
    if (Status guarded = guard_navigation(web_view_); !guarded) return guarded;
    // Files dropped on the window do nothing (the view would open them).
    gtk_drag_dest_unset(GTK_WIDGET(web_view_.view.get()));

    GtkWidget* window = create_main_window();
    if (!window) return Error{"a janela principal não pôde ser criada"};
    web_view_.window = window;
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&web_view_.window));
    paint_background(window, web_view_.view.get());
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(web_view_.view.get()));
    return present_script_dialogs(web_view_);
}

WebWindow::~WebWindow() {
    if (!web_view_.window) return;
    GtkWidget* window = web_view_.window;
    g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&web_view_.window));
    gtk_widget_destroy(window);
}

void WebWindow::show() { show_main_window(web_view_.window); }

void WebWindow::load(std::string_view relative) {
    webkit_web_view_load_uri(web_view_.view.get(), app_uri(relative).c_str());
}

}  // namespace kavio
