// The Linux shell (GTK 3 and WebKitGTK): the main window and its web view
// put together from the parts beside this file, and the program's Shell
// (shell/shell.hpp) running documents in it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/asset_table.hpp"
#include "core/call_queue.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"
#include "platform/linux/shell/web_view.hpp"
#include "shell/shell.hpp"

namespace kavio {

struct WebWindowOptions {
    std::string storage_dir;  // the web view's persistent storage
    const AssetTable* assets = nullptr;
    OpenExternal open_external;
};

// The main window with its web view, built and not yet shown. The end-to-end
// tests drive it directly.
class WebWindow {
public:
    // Call after gtk_init.
    static Result<std::unique_ptr<WebWindow>> create(const WebWindowOptions& options);
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // Where every invoke() of the pages goes, one call at a time in arrival
    // order; without one, every command is unknown.
    void set_dispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

    // Shows and focuses the window.
    void show() { web_view_.window->show(); }
    // Navigates to a document of the app's origin ("wallpaper/index.html?id=x").
    void load(std::string_view relative);

    // Null once the window has been closed.
    GtkWindow* window() const { return web_view_.window->handle(); }
    WebKitWebView* view() const { return web_view_.view.get(); }

private:
    WebWindow() = default;
    Status build(const WebWindowOptions& options);

    Dispatcher dispatcher_;
    CallQueue calls_{[this](std::string_view command, std::string_view args_json, Responder& responder) {
        return dispatcher_ && dispatcher_(command, args_json, responder);
    }};
    WebView web_view_;  // goes first, before the queue its messages reach
};

// The web view's storage folder: "kavio" in the user's data folder.
std::string default_storage_dir();

// The program's shell on this display; GTK starts when it is first needed.
std::unique_ptr<Shell> make_linux_shell();

}  // namespace kavio
