// Moving and maximizing the window that holds the view, through GDK.
#include "platform/linux/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

void begin_move(GtkWindow* window) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    if (!surface) return;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(surface)));
    GdkModifierType buttons{};
    gdk_window_get_device_position(surface, pointer, nullptr, nullptr, &buttons);
    // The press reaches us a moment after it happened: once the button is up
    // it was a click, and a move started now would stick to the pointer.
    if (!(buttons & GDK_BUTTON1_MASK)) return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
}

void toggle_maximize(GtkWindow* window) {
    if (gtk_window_is_maximized(window)) {
        gtk_window_unmaximize(window);
    } else {
        gtk_window_maximize(window);
    }
}

}  // namespace

void drag_window(WebView& web_view, std::string_view action) {
    // Once the window has closed the view stands alone, with nothing to move.
    GtkWidget* holder = gtk_widget_get_toplevel(GTK_WIDGET(web_view.view.get()));
    if (!GTK_IS_WINDOW(holder)) return;
    GtkWindow* window = GTK_WINDOW(holder);
    if (action == "move") begin_move(window);
    if (action == "toggle-maximize") toggle_maximize(window);
}

}  // namespace kavio
