#include "platform/linux/shell/browser_launch.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "platform/linux/glib_handles.hpp"
#include "platform/linux/real_time_limit.hpp"
#include "platform/linux/shell/main_window.hpp"

namespace kavio {
namespace {

// Starts the scheme's default handler ourselves when it is a desktop entry,
// the one kind whose process we can set up before it runs. Null when
// there is no such handler: GTK then opens the address its own way.
GDesktopAppInfo* scheme_handler(const std::string& uri) {
    GText scheme(g_uri_parse_scheme(uri.c_str()));
    if (!scheme) return nullptr;
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme.get());
    if (handler && G_IS_DESKTOP_APP_INFO(handler)) return G_DESKTOP_APP_INFO(handler);
    if (handler) g_object_unref(handler);
    return nullptr;
}

bool launch(GDesktopAppInfo* handler, const std::string& uri, GtkWindow* window, GErrorHandle& error) {
    GdkDisplay* display = window ? gtk_widget_get_display(GTK_WIDGET(window)) : gdk_display_get_default();
    GObjectHandle<GdkAppLaunchContext> context(gdk_display_get_app_launch_context(display));
    gdk_app_launch_context_set_timestamp(context.get(), GDK_CURRENT_TIME);
    GList uris{const_cast<gchar*>(uri.c_str()), nullptr, nullptr};
    return g_desktop_app_info_launch_uris_as_manager(
        handler, &uris, G_APP_LAUNCH_CONTEXT(context.get()), G_SPAWN_SEARCH_PATH,
        [](gpointer) { restore_inherited_limits(); }, nullptr, nullptr, nullptr, error.put());
}

}  // namespace

void open_in_browser(const std::string& uri) {
    GtkWindow* window = find_main_window();
    GErrorHandle error;
    GObjectHandle<GDesktopAppInfo> handler(scheme_handler(uri));
    const bool opened = handler ? launch(handler.get(), uri, window, error)
                                : gtk_show_uri_on_window(window, uri.c_str(), GDK_CURRENT_TIME, error.put());
    if (!opened) {
        std::fprintf(stderr, "kavio: não foi possível abrir %s: %s\n", uri.c_str(), error_message(error).c_str());
    }
}

}  // namespace kavio
