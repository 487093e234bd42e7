// The program's one top-level window, which holds the web view.
#pragma once

#include <gtk/gtk.h>

namespace kavio {

// A window titled "KAVIO" with the program's icon, role and name "main" and a
// default size of 800 × 600; not yet shown. Null if GTK could not make one.
GtkWidget* create_main_window();

// Shows the window with what it holds and brings it to the front.
void show_main_window(GtkWidget* window);

// The main window while it is open, else null: the parent the desktop's
// dialogs name, found when one opens.
GtkWindow* find_main_window();

}  // namespace kavio
