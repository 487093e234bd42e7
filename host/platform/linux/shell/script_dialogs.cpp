// The pages' alerts as GTK message dialogs of the main window: the page's
// text as it is and one "OK" button (Enter and Escape close it), a confirm
// with "Cancelar" beside it. While one is up the window goes on painting and
// answering bridge calls.
#include <string>

#include "core/app_identity.hpp"
#include "platform/linux/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

void on_response(GtkDialog* shown, gint response, gpointer data) {
    auto* dialog = static_cast<WebKitScriptDialog*>(data);
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
        webkit_script_dialog_confirm_set_confirmed(dialog, response == GTK_RESPONSE_OK);
    }
    webkit_script_dialog_close(dialog);  // the page's script goes on from here
    webkit_script_dialog_unref(dialog);
    gtk_widget_destroy(GTK_WIDGET(shown));
}

void ask(GtkWindow* parent, WebKitScriptDialog* dialog) {
    GtkWidget* shown = gtk_message_dialog_new(
        parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_OTHER,
        GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(dialog));
    gtk_window_set_title(GTK_WINDOW(shown), std::string(kProductName).c_str());
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
        gtk_dialog_add_button(GTK_DIALOG(shown), "Cancelar", GTK_RESPONSE_CANCEL);
    }
    gtk_dialog_add_button(GTK_DIALOG(shown), "OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(shown), GTK_RESPONSE_OK);
    // Answered from the main loop, so nothing else waits while it is up.
    g_signal_connect(shown, "response", G_CALLBACK(on_response), webkit_script_dialog_ref(dialog));
    gtk_widget_show(shown);
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer parent) {
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
        case WEBKIT_SCRIPT_DIALOG_CONFIRM: ask(GTK_WINDOW(parent), dialog); break;
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
            break;
        case WEBKIT_SCRIPT_DIALOG_PROMPT: break;
    }
    return TRUE;
}

}  // namespace

// A prompt, which no page uses, gets null.
Status present_script_dialogs(WebView& web_view) {
    if (!web_view.window) return Error{"não há janela sobre a qual mostrar os diálogos das páginas"};
    g_signal_connect(web_view.view.get(), "script-dialog", G_CALLBACK(on_script_dialog), web_view.window);
    return ok();
}

}  // namespace kavio
