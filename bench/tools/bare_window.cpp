// The yardstick of bench/visible-host.mjs: a bare WebKitGTK window of the
// program's size showing a black page with a red block, with the web view's
// defaults. How soon its red block is on screen is what the system's web view
// itself costs on this machine. On stderr it reports when its load finished,
// as "load-finished-us N" in CLOCK_MONOTONIC microseconds, as kavio_probe does.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

constexpr char kPage[] =
    "<!DOCTYPE html><html><body style=\"margin:0;background:#000\">"
    "<div style=\"width:200px;height:100px;background:#f00\"></div></body></html>";

}  // namespace

int main() {
    g_set_prgname("kavio-bare-window");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("kavio_bare_window: cannot open the display\n", stderr);
        return 1;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                         if (event != WEBKIT_LOAD_FINISHED) return;
                         std::fprintf(stderr, "load-finished-us %lld\n",
                                      static_cast<long long>(g_get_monotonic_time()));
                     }),
                     nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
