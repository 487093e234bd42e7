#include "platform/linux/shell/window_icon.hpp"

#include <string>

// Generated from kavio.gresource.xml; linking it in registers the icons.
extern "C" GResource* kavio_icons_get_resource(void);

namespace kavio {

void set_window_icon(GtkWindow* window) {
    if (!kavio_icons_get_resource()) return;
    GList* icons = nullptr;
    for (const int size : {16, 24, 32, 48, 64, 256}) {
        const std::string path = "/app/kavio/icons/kavio-" + std::to_string(size) + ".png";
        if (GdkPixbuf* icon = gdk_pixbuf_new_from_resource(path.c_str(), nullptr)) {
            icons = g_list_append(icons, icon);
        }
    }
    gtk_window_set_icon_list(window, icons);
    g_list_free_full(icons, g_object_unref);
}

}  // namespace kavio
