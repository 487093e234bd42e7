#include "platform/linux/shell/shell.hpp"

#include <cstdio>
#include <optional>
#include <utility>

#include "core/app_identity.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/monitors.hpp"
#include "platform/linux/shell/page_background.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

GObjectHandle<WebKitSettings> view_settings() {
    GObjectHandle<WebKitSettings> settings(webkit_settings_new());
    // A software GL canvas under a plain X server is far slower than the
    // unaccelerated one for the engine's many small fills.
    webkit_settings_set_enable_2d_canvas_acceleration(settings.get(), FALSE);
    // Never composited. Composited, every frame goes through GL, in software
    // where there is no GPU: the loading spinner turning on the compositor
    // thread holds the home page's drawing back on a two-core machine, and a
    // page's first composited frames reach the window well after the page
    // has drawn them. Switching between the two modes is worse still: the
    // window shows a stale frame until the new mode's first one. The price
    // is the backdrop blur of the pills, the viewer's bar and the toast,
    // which only the compositor draws; their translucent fill stays.
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    return settings;
}

void open_in_browser(const std::string& uri) {
    GErrorHandle error;
    if (!gtk_show_uri_on_window(find_main_window(), uri.c_str(), GDK_CURRENT_TIME, error.put())) {
        std::fprintf(stderr, "kavio: cannot open %s: %s\n", uri.c_str(), error_message(error).c_str());
    }
}

// Runs one document at a time in GTK's main loop, started on the first need.
class LinuxShell final : public Shell {
public:
    Status run_document(std::string_view document, Visibility visibility, Dispatcher calls) override {
        return visibility == Visibility::shown ? run_window(document, std::move(calls))
                                               : run_hidden(document, std::move(calls));
    }

    void close_document() override {
        closed_by_program_ = true;
        end_run();
    }

    void run_until(const std::function<bool()>& done) override {
        while (!done()) g_main_context_iteration(nullptr, TRUE);
    }

    Result<std::vector<Monitor>> monitors() override {
        if (Status opened = open_display(); !opened) return Error{opened.error()};
        return list_monitors();
    }

private:
    // The person's window, until they close it.
    Status run_window(std::string_view document, Dispatcher calls) {
        g_set_prgname(std::string(kDesktopId).c_str());
        g_set_application_name(std::string(kProductName).c_str());
        if (!gtk_init_check(nullptr, nullptr)) {
            std::fputs("kavio: cannot open the display; the window cannot be shown\n", stderr);
            return Error{"cannot open the display"};
        }
        display_open_ = true;
        auto window = WebWindow::create({default_storage_dir(), &AssetTable::embedded(), open_in_browser});
        if (!window) {
            std::fprintf(stderr, "kavio: cannot build the window: %s\n", window.error().c_str());
            return Error{window.error()};
        }
        (*window)->set_dispatcher(std::move(calls));
        (*window)->load(document);
        (*window)->show();
        run(**window);
        return ok();
    }

    // A document in a window never shown, until close_document() or the
    // end of its web process.
    Status run_hidden(std::string_view document, Dispatcher calls) {
        if (Status opened = open_display(); !opened) return opened;
        // A storage folder of its own, apart from the window's, which may be open.
        GText storage(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), "command-line", nullptr));
        auto window = WebWindow::create({storage.get(), &AssetTable::embedded(), nullptr});
        if (!window) return Error{"não foi possível criar o web view: " + window.error()};
        (*window)->set_dispatcher(std::move(calls));
        // A web process that dies never answers: the run fails rather than waiting forever.
        const gulong ended = g_signal_connect((*window)->view(), "web-process-terminated",
                                              G_CALLBACK(&LinuxShell::on_web_process_ended), this);
        (*window)->load(document);
        run(**window);
        g_signal_handler_disconnect((*window)->view(), ended);
        if (failure_) return *std::exchange(failure_, std::nullopt);
        if (!closed_by_program_) return Error{"o web view fechou antes de terminar o desenho"};
        return ok();
    }

    // GTK's main loop until the window is destroyed or close_document().
    void run(WebWindow& window) {
        closed_by_program_ = false;
        const gulong destroyed = g_signal_connect(window.window(), "destroy",
                                                  G_CALLBACK(&LinuxShell::on_window_destroyed), this);
        running_ = true;
        gtk_main();
        running_ = false;
        if (GtkWindow* still_open = window.window()) g_signal_handler_disconnect(still_open, destroyed);
    }

    void end_run() {
        if (running_) gtk_main_quit();
        running_ = false;
    }

    static void on_window_destroyed(GtkWidget*, gpointer self) { static_cast<LinuxShell*>(self)->end_run(); }

    static void on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
        auto* shell = static_cast<LinuxShell*>(self);
        if (!shell->running_) return;
        shell->failure_ = Error{"o processo do web view terminou durante o desenho"};
        shell->end_run();
    }

    Status open_display() {
        if (display_open_) return ok();
        if (!gtk_init_check(nullptr, nullptr)) {
            return Error{"não foi possível abrir a tela (DISPLAY ou WAYLAND_DISPLAY): o desenho precisa dela"};
        }
        display_open_ = true;
        return ok();
    }

    bool display_open_ = false;
    bool running_ = false;
    bool closed_by_program_ = false;
    std::optional<Error> failure_;
};

}  // namespace

std::string default_storage_dir() {
    GText dir(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), nullptr));
    return dir.get();
}

Result<std::unique_ptr<WebWindow>> WebWindow::create(const WebWindowOptions& options) {
    if (!options.assets) return Error{"no documents to serve"};
    std::unique_ptr<WebWindow> window(new WebWindow());
    if (Status built = window->build(options); !built) return Error{built.error()};
    return window;
}

Status WebWindow::build(const WebWindowOptions& options) {
    const std::string cache_dir = options.storage_dir + "/cache";
    GObjectHandle<WebKitWebsiteDataManager> data(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", options.storage_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    web_view_.context.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    if (!web_view_.context) return Error{"cannot create the web view's context"};
    if (Status served = serve_app_documents(web_view_, *options.assets); !served) return served;

    web_view_.content.reset(webkit_user_content_manager_new());
    add_page_start_script(web_view_.content.get());
    GObjectHandle<WebKitSettings> settings = view_settings();
    web_view_.view.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_view_.context.get(), "user-content-manager",
                     web_view_.content.get(), "settings", settings.get(), nullptr))));
    if (!web_view_.view) return Error{"cannot create the web view"};
    if (Status receiving = receive_page_messages(web_view_, calls_); !receiving) return receiving;
    web_view_.open_external = options.open_external;
    if (Status guarded = guard_navigation(web_view_); !guarded) return guarded;
    // Files dropped on the window do nothing (the view would open them).
    gtk_drag_dest_unset(GTK_WIDGET(web_view_.view.get()));

    Result<std::unique_ptr<MainWindow>> window = MainWindow::create();
    if (!window) return Error{window.error()};
    web_view_.window = std::move(*window);
    GtkWidget* main = GTK_WIDGET(web_view_.window->handle());
    paint_background(main, web_view_.view.get());
    gtk_container_add(GTK_CONTAINER(main), GTK_WIDGET(web_view_.view.get()));
    return present_script_dialogs(web_view_);
}

void WebWindow::load(std::string_view relative) {
    webkit_web_view_load_uri(web_view_.view.get(), app_uri(relative).c_str());
}

std::unique_ptr<Shell> make_linux_shell() { return std::make_unique<LinuxShell>(); }

}  // namespace kavio
