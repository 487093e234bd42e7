// The pages' dark (their `--bg`, #1a1a1a) behind the web view and in it from
// the first frame, so a start never flashes GTK's grey or the view's white
// before the first document has painted.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace kavio {

void paint_background(GtkWidget* window, WebKitWebView* view);

}  // namespace kavio
