// The desktop shell: the main window, its web view and the documents it serves.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assets/asset_table.hpp"
#include "core/call_queue.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"

namespace kavio {

struct ShellOptions {
    std::string storage_dir;  // the web view's persistent storage
    const AssetTable* assets = nullptr;
    // Opens a web address that the app window must not load (the user's browser).
    std::function<void(const std::string& uri)> open_external;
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
    void set_dispatcher(Dispatcher dispatcher) { calls_ = std::make_unique<CallQueue>(std::move(dispatcher)); }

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

    static void on_request(WebKitURISchemeRequest* request, gpointer self);
    static gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                      gpointer self);
    static void on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self);

    void serve(WebKitURISchemeRequest* request);
    bool from_app_page() const;
    void begin_move();
    void toggle_maximize();

    ShellOptions options_;
    std::unique_ptr<CallQueue> calls_ = std::make_unique<CallQueue>(nullptr);
    GtkWidget* window_ = nullptr;  // cleared by GTK when the window is destroyed
    WebKitWebView* view_ = nullptr;
    WebKitWebContext* context_ = nullptr;
};

// "kavio://app/" followed by a relative document address.
std::string app_uri(std::string_view relative);
bool is_app_uri(std::string_view uri);

// The web view's storage folder: "kavio" in the user's data folder.
std::string default_storage_dir();

}  // namespace kavio
