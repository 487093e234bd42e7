// KAVIO: one window holding the system web view, showing the embedded pages.
#include <gtk/gtk.h>

#include <cstdio>

#include "commands/commands.hpp"
#include "core/app_identity.hpp"
#include "platform/linux/cli/linux_command_line.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/shell.hpp"
#include "platform/linux/user_folders.hpp"

namespace {

constexpr int kShellFailed = 101;

void open_in_browser(GtkWindow* parent, const std::string& uri) {
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(parent, uri.c_str(), GDK_CURRENT_TIME, &error)) {
        std::fprintf(stderr, "kavio: cannot open %s: %s\n", uri.c_str(), error->message);
        g_error_free(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    kavio::ignore_relative_xdg_variables();
    g_set_prgname(std::string(kavio::kDesktopId).c_str());
    g_set_application_name(std::string(kavio::kProductName).c_str());
    if (argc > 1) return kavio::run_linux_command_line(argc, argv);
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("kavio: cannot open the display; the window cannot be shown\n", stderr);
        return kShellFailed;
    }

    // The platform outlives the shell, whose bridge calls may still be waiting on it.
    std::unique_ptr<kavio::Platform> platform;
    GtkWindow* window = nullptr;
    auto shell = kavio::Shell::create({kavio::default_storage_dir(), &kavio::AssetTable::embedded(),
                                       [&window](const std::string& uri) { open_in_browser(window, uri); }});
    if (!shell) {
        std::fprintf(stderr, "kavio: cannot build the window: %s\n", shell.error().c_str());
        return kShellFailed;
    }
    window = (*shell)->window();
    platform = kavio::make_linux_platform(window);
    (*shell)->set_dispatcher(kavio::make_command_dispatcher(*platform));

    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    (*shell)->load(kavio::kStartDocument);
    (*shell)->show();
    gtk_main();
    return 0;
}
