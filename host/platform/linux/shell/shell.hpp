// The desktop shell: the main window and its web view, put together from the
// pieces beside this file, and the program's run of them.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/asset_table.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/shell/navigation_guard.hpp"
#include "platform/linux/shell/page_messages.hpp"

namespace kavio {

struct ShellOptions {
    std::string storage_dir;  // the web view's persistent storage
    const AssetTable* assets = nullptr;
    OpenExternal open_external;
};

class Shell {
public:
    // Builds the window and its web view; call after gtk_init.
    static Result<std::unique_ptr<Shell>> create(ShellOptions options);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Where every invoke() of the pages goes, one call at a time in arrival
    // order; without one, every command is unknown.
    void set_dispatcher(Dispatcher dispatcher) { messages_->set_dispatcher(std::move(dispatcher)); }

    // Shows and focuses the window.
    void show();
    // Navigates to a document of the app's origin ("wallpaper/index.html?id=x").
    void load(std::string_view relative);

    // Null once the window has been closed.
    GtkWindow* window() const { return window_ ? GTK_WINDOW(window_) : nullptr; }
    WebKitWebView* view() const { return view_; }

private:
    explicit Shell(ShellOptions options) : options_(std::move(options)) {}
    Status build();

    ShellOptions options_;
    GObjectHandle<WebKitWebContext> context_;
    GtkWidget* window_ = nullptr;  // cleared by GTK when the window is destroyed
    WebKitWebView* view_ = nullptr;
    std::unique_ptr<PageMessages> messages_;
};

// The web view's storage folder: "kavio" in the user's data folder.
std::string default_storage_dir();

// The program's window on the display: the start document, the pages' calls
// going to `commands`, until the window is closed (0). 101, and why on
// stderr, when there is no display or the window cannot be built.
int run_shell(const Dispatcher& commands);

}  // namespace kavio
