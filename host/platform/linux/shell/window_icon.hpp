#pragma once

#include <gtk/gtk.h>

namespace kavio {

// Gives the window the application icon at every size we draw it.
void set_window_icon(GtkWindow* window);

}  // namespace kavio
