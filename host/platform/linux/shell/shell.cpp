#include "platform/linux/shell/shell.hpp"

#include <libsoup/soup.h>

#include <utility>

#include "assets/document_response.hpp"
#include "core/bridge_endpoint.hpp"
#include "core/navigation_policy.hpp"
#include "core/app_identity.hpp"
#include "platform/linux/shell/page_script.hpp"
#include "platform/linux/shell/script_dialogs.hpp"
#include "platform/linux/shell/window_icon.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

// The whole text of a page value; a C string would stop at its first NUL.
std::string whole_text(JSCValue* value) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(data ? data : "", size);
    g_bytes_unref(bytes);
    return text;
}

// The window and the web view in the pages' dark (their `--bg`) from the
// first frame, so a start never flashes GTK's grey or the view's white
// before the first document has painted.
void paint_background(GtkWidget* window, WebKitWebView* view) {
    GdkRGBA dark{};
    gdk_rgba_parse(&dark, std::string(kWindowBackground).c_str());
    webkit_web_view_set_background_color(view, &dark);
    GObjectHandle<GtkCssProvider> css(gtk_css_provider_new());
    const std::string rule = "window { background-color: " + std::string(kWindowBackground) + "; }";
    gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

std::string app_uri(std::string_view relative) {
    std::string uri(kAppOrigin);
    uri += '/';
    uri += relative;
    return uri;
}

bool is_app_uri(std::string_view uri) { return is_app_address(uri, kAppOrigin); }

std::string default_storage_dir() {
    GText dir(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), nullptr));
    return dir.get();
}

Result<std::unique_ptr<Shell>> Shell::create(ShellOptions options) {
    if (!options.assets) return Error{"no documents to serve"};
    std::unique_ptr<Shell> shell(new Shell(std::move(options)));
    if (Status built = shell->build(); !built) return Error{built.error()};
    return shell;
}

Status Shell::build() {
    const std::string cache_dir = options_.storage_dir + "/cache";
    GObjectHandle<WebKitWebsiteDataManager> data(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", options_.storage_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    context_ = webkit_web_context_new_with_website_data_manager(data.get());
    if (!context_) return Error{"cannot create the web view's context"};

    const std::string scheme(kAppScheme);
    webkit_web_context_register_uri_scheme(context_, scheme.c_str(), &Shell::on_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

    // The bridge and the drag behaviour exist only in documents of the app's origin.
    GObjectHandle<WebKitUserContentManager> content(webkit_user_content_manager_new());
    const std::string app_pattern = std::string(kAppOrigin) + "/*";
    const char* const allow[] = {app_pattern.c_str(), nullptr};
    const std::string start_script = linux_page_start_script();
    WebKitUserScript* script = webkit_user_script_new(start_script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content.get(), script);
    webkit_user_script_unref(script);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kBridgeChannel,
                                                                                nullptr) ||
        !webkit_user_content_manager_register_script_message_handler(content.get(), kDragChannel)) {
        return Error{"cannot register the page message channels"};
    }
    g_signal_connect(content.get(), (std::string("script-message-with-reply-received::") + kBridgeChannel).c_str(),
                     G_CALLBACK(&Shell::on_bridge_message), this);
    g_signal_connect(content.get(), (std::string("script-message-received::") + kDragChannel).c_str(),
                     G_CALLBACK(&Shell::on_drag_message), this);

    WebKitSettings* settings = webkit_settings_new();
    // A software GL canvas under a plain X server is far slower than the
    // unaccelerated one for the engine's many small fills.
    webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
    // Never composited. Composited, every frame goes through GL, in software
    // where there is no GPU: the loading spinner turning on the compositor
    // thread holds the home page's drawing back on a two-core machine, and a
    // page's first composited frames reach the window well after the page
    // has drawn them. Switching between the two modes is worse still: the
    // window shows a stale frame until the new mode's first one. The price
    // is the backdrop blur of the pills, the viewer's bar and the toast,
    // which only the compositor draws; their translucent fill stays.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                         content.get(), "settings", settings, nullptr));
    g_object_unref(settings);
    if (!view_) return Error{"cannot create the web view"};
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&Shell::on_decide_policy), this);
    // Files dropped on the window do nothing (the view would open them).
    gtk_drag_dest_unset(GTK_WIDGET(view_));

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!window_) return Error{"cannot create the main window"};
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    GtkWindow* window = GTK_WINDOW(window_);
    const std::string label(kWindowLabel), title(kProductName);
    gtk_window_set_role(window, label.c_str());
    gtk_widget_set_name(window_, label.c_str());
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_default_size(window, kWindowWidth, kWindowHeight);
    gtk_window_set_resizable(window, TRUE);
    set_window_icon(window);
    paint_background(window_, view_);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    present_script_dialogs(view_, window);
    return ok();
}

Shell::~Shell() {
    if (window_) gtk_widget_destroy(window_);
    if (window_) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    if (context_) g_object_unref(context_);
}

void Shell::show() {
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
}

void Shell::load(std::string_view relative) { webkit_web_view_load_uri(view_, app_uri(relative).c_str()); }

void Shell::on_request(WebKitURISchemeRequest* request, gpointer self) { static_cast<Shell*>(self)->serve(request); }

void Shell::serve(WebKitURISchemeRequest* request) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    DocumentResponse document = serve_document(uri ? uri : "", *options_.assets);
    if (document.status != 200) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, document.body.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    auto* body = new std::string(std::move(document.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
    const gint64 size = static_cast<gint64>(g_bytes_get_size(bytes));
    GObjectHandle<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);

    const std::string type(document.content_type);
    GObjectHandle<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

bool Shell::from_app_page() const {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri && is_app_uri(uri);
}

gboolean Shell::on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                  gpointer self) {
    auto* shell = static_cast<Shell*>(self);
    // The reply may go out long after this handler has returned (a command
    // waiting for the desktop, or calls queued behind one), so it holds its
    // own references.
    std::shared_ptr<WebKitScriptMessageReply> held_reply(webkit_script_message_reply_ref(reply),
                                                         webkit_script_message_reply_unref);
    std::shared_ptr<JSCContext> js(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))), g_object_unref);
    auto send = [held_reply, js](const std::string& text) {
        GObjectHandle<JSCValue> value(jsc_value_new_string(js.get(), text.c_str()));
        webkit_script_message_reply_return_value(held_reply.get(), value.get());
    };
    const char* page = webkit_web_view_get_uri(shell->view_);
    if (!jsc_value_is_object(message)) {
        send(reply_to_non_call(page ? page : "", kAppOrigin));
        return TRUE;
    }
    GObjectHandle<JSCValue> command_value(jsc_value_object_get_property(message, "command"));
    GObjectHandle<JSCValue> args_value(jsc_value_object_get_property(message, "args"));
    receive_bridge_call(*shell->calls_, page ? page : "", kAppOrigin, whole_text(command_value.get()),
                        whole_text(args_value.get()), std::move(send));
    return TRUE;
}

void Shell::on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
    auto* shell = static_cast<Shell*>(self);
    if (!shell->window_ || !shell->from_app_page()) return;
    GText what(jsc_value_to_string(webkit_javascript_result_get_js_value(message)));
    const std::string_view action = what ? what.get() : "";
    if (action == "move") shell->begin_move();
    if (action == "toggle-maximize") shell->toggle_maximize();
}

void Shell::begin_move() {
    GdkWindow* surface = gtk_widget_get_window(window_);
    if (!surface) return;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(surface)));
    GdkModifierType buttons{};
    gdk_window_get_device_position(surface, pointer, nullptr, nullptr, &buttons);
    // The press reaches us a moment after it happened: once the button is up
    // it was a click, and a move started now would stick to the pointer.
    if (!(buttons & GDK_BUTTON1_MASK)) return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(window_), GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
}

void Shell::toggle_maximize() {
    GtkWindow* window = GTK_WINDOW(window_);
    if (gtk_window_is_maximized(window)) {
        gtk_window_unmaximize(window);
    } else {
        gtk_window_maximize(window);
    }
}

gboolean Shell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* shell = static_cast<Shell*>(self);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw_uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw_uri ? raw_uri : "";
    const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // WebKit does not say which frame a navigation is for, so a person's own
    // action is the sign: a link they clicked, or a window they opened. An
    // embedded frame loading, or a page's script navigating, is neither.
    const bool by_user = webkit_navigation_action_is_user_gesture(action) &&
                         (new_window ||
                          webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED);

    const NavigationVerdict verdict = decide_navigation(uri, kAppOrigin, by_user);
    if (verdict == NavigationVerdict::load && !new_window) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    switch (verdict) {
        case NavigationVerdict::load:
            // One window only: an app document asked for in a new window opens here.
            shell->load(uri.substr(kAppOrigin.size() + 1));
            break;
        case NavigationVerdict::open_in_browser:
            if (shell->options_.open_external) shell->options_.open_external(uri);
            break;
        case NavigationVerdict::refuse: break;
    }
    return TRUE;
}

}  // namespace kavio
