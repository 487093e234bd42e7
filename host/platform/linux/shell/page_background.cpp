#include "platform/linux/shell/page_background.hpp"

#include <string>

#include "core/app_identity.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

void paint_background(GtkWidget* window, WebKitWebView* view) {
    GdkRGBA dark{};
    gdk_rgba_parse(&dark, std::string(kWindowBackground).c_str());
    webkit_web_view_set_background_color(view, &dark);
    GObjectHandle<GtkCssProvider> css(gtk_css_provider_new());
    const std::string rule = "window { background-color: " + std::string(kWindowBackground) + "; }";
    gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace kavio
