// What the pages' drag regions ask of the window.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace kavio {

// "move": the window follows the pointer as when its title bar is dragged,
// if the primary button is still down; "toggle-maximize": maximizes it, or
// restores it when it is maximized. Anything else does nothing.
void drag_window(GtkWindow* window, std::string_view action);

}  // namespace kavio
