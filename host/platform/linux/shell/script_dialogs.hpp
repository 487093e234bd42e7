// The pages' alerts shown as the program's own dialogs, not the web view's.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace kavio {

// Shows every alert of `view` as a modal message dialog of `parent` titled
// with the program's name, the page's text as it is and one "OK" button
// (Enter and Escape close it); the page's script waits until it closes,
// while the window goes on painting and answering bridge calls. A confirm
// asks the same way with "Cancelar" beside "OK". A prompt, which no page
// uses, is refused without a dialog (the page gets null), and leaving a page
// is never held up.
void present_script_dialogs(WebKitWebView* view, GtkWindow* parent);

}  // namespace kavio
