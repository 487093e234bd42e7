#include "platform/linux/shell/shell.hpp"

#include <cstdio>
#include <utility>

#include "core/app_identity.hpp"
#include "core/app_origin.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/shell/page_background.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "platform/linux/shell/script_dialogs.hpp"
#include "platform/linux/shell/web_process_recovery.hpp"

namespace kavio {
namespace {

constexpr int kShellFailed = 101;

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
        std::fprintf(stderr, "kavio: não foi possível abrir %s: %s\n", uri.c_str(), error_message(error).c_str());
    }
}

}  // namespace

std::string default_storage_dir() {
    GText dir(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), nullptr));
    return dir.get();
}

Result<std::unique_ptr<Shell>> Shell::create(ShellOptions options) {
    if (!options.assets) return Error{"não há documentos a servir"};
    std::unique_ptr<Shell> shell(new Shell(std::move(options)));
    if (Status built = shell->build(); !built) return Error{built.error()};
    return shell;
}

Status Shell::build() {
    const std::string cache_dir = options_.storage_dir + "/cache";
    GObjectHandle<WebKitWebsiteDataManager> data(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", options_.storage_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    if (!context_) return Error{"o contexto do web view não pôde ser criado"};
    serve_app_documents(context_.get(), *options_.assets);

    GObjectHandle<WebKitUserContentManager> content(webkit_user_content_manager_new());
    add_page_start_script(content.get());
    GObjectHandle<WebKitSettings> settings = view_settings();
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager",
                                         content.get(), "settings", settings.get(), nullptr));
    if (!view_) return Error{"o web view não pôde ser criado"};
    Result<std::unique_ptr<PageMessages>> messages = PageMessages::open(view_);
    if (!messages) return Error{messages.error()};
    messages_ = std::move(*messages);
    guard_navigation(view_, options_.open_external);
    // Files dropped on the window do nothing (the view would open them).
    gtk_drag_dest_unset(GTK_WIDGET(view_));

    window_ = create_main_window();
    if (!window_) return Error{"a janela principal não pôde ser criada"};
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    paint_background(window_, view_);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    present_script_dialogs(view_, GTK_WINDOW(window_));
    return ok();
}

Shell::~Shell() {
    if (window_) gtk_widget_destroy(window_);
    if (window_) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void Shell::show() { show_main_window(window_); }

void Shell::load(std::string_view relative) { webkit_web_view_load_uri(view_, app_uri(relative).c_str()); }

int run_shell(const Dispatcher& commands) {
    g_set_prgname(std::string(kDesktopId).c_str());
    g_set_application_name(std::string(kProductName).c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs(
            "kavio: não foi possível abrir a tela (DISPLAY ou WAYLAND_DISPLAY); a janela não pode ser mostrada\n",
            stderr);
        return kShellFailed;
    }
    auto shell = Shell::create({default_storage_dir(), &AssetTable::embedded(), open_in_browser});
    if (!shell) {
        std::fprintf(stderr, "kavio: não foi possível montar a janela: %s\n", shell.error().c_str());
        return kShellFailed;
    }
    (*shell)->set_dispatcher(commands);
    const WebProcessRecovery recovery((*shell)->window(), (*shell)->view());
    g_signal_connect((*shell)->window(), "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    (*shell)->load(kStartDocument);
    (*shell)->show();
    gtk_main();
    return 0;
}

}  // namespace kavio
