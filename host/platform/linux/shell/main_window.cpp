#include "platform/linux/shell/main_window.hpp"

#include <string>

#include "core/app_identity.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/shell/window_icon.hpp"

namespace kavio {

Result<std::unique_ptr<MainWindow>> MainWindow::create() {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!widget) return Error{"cannot create the main window"};
    GtkWindow* window = GTK_WINDOW(widget);
    const std::string label(kWindowLabel), title(kProductName);
    gtk_window_set_role(window, label.c_str());
    gtk_widget_set_name(widget, label.c_str());
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_default_size(window, kWindowWidth, kWindowHeight);
    gtk_window_set_resizable(window, TRUE);
    set_window_icon(window);
    std::unique_ptr<MainWindow> main(new MainWindow(widget));
    return main;
}

MainWindow::MainWindow(GtkWidget* window) : window_(window) {
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

MainWindow::~MainWindow() {
    if (!window_) return;
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    gtk_widget_destroy(window_);
}

void MainWindow::show() {
    if (!window_) return;
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
}

// GTK keeps the list of open windows, so nothing else has to remember which
// one is the main window or notice that it has closed.
GtkWindow* find_main_window() {
    const std::string label(kWindowLabel);
    GListHandle windows(gtk_window_list_toplevels());
    for (GList* item = windows.get(); item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (g_strcmp0(gtk_window_get_role(window), label.c_str()) == 0) return window;
    }
    return nullptr;
}

}  // namespace kavio
