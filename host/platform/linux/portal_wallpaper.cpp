#include "platform/linux/portal_wallpaper.hpp"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <glib/gstdio.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#undef Status  // Xlib's macro for int would take the place of kavio::Status
#endif

#include <algorithm>
#include <utility>

#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

// The window as the dialogs' parent, "x11:" and its id. Only an X11 window is
// named: elsewhere (Wayland) a handle must first be exported by the
// compositor, a round trip the request does not wait for.
std::string parent_for(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    if (window && gtk_widget_get_realized(GTK_WIDGET(window)) &&
        GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)))) {
        GText id(g_strdup_printf("x11:%lx", gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window)))));
        return id.get();
    }
#endif
    return {};
}

// Errors meaning that no wallpaper portal is there to answer: nobody owns or
// can start the portal's name, or what answers has no wallpaper interface.
bool means_no_portal(const GError* error) {
    if (error->domain == G_IO_ERROR) {
        return error->code == G_IO_ERROR_CLOSED || error->code == G_IO_ERROR_NOT_CONNECTED;
    }
    if (error->domain != G_DBUS_ERROR) return false;
    switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
        case G_DBUS_ERROR_UNKNOWN_INTERFACE:
        case G_DBUS_ERROR_UNKNOWN_OBJECT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FORK_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_PERMISSIONS_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_SPAWN_NO_MEMORY: return true;
        default: return false;
    }
}

// The object path of the request the portal will make for `token`: the
// caller's unique name without its colon and with dots as underscores.
std::string request_path(GDBusConnection* bus, std::string_view token) {
    std::string sender(g_dbus_connection_get_unique_name(bus) + 1);
    std::replace(sender.begin(), sender.end(), '.', '_');
    return std::string(kPortalPath) + "/request/" + sender + "/" + std::string(token);
}

class Request final : public PortalWallpaperRequest, public std::enable_shared_from_this<Request> {
public:
    Request(GObjectHandle<GDBusConnection> bus, Done done) : bus_(std::move(bus)), done_(std::move(done)) {}
    ~Request() override { stop_waiting(); }

    // The file goes to the portal as a descriptor, so the portal reads exactly
    // the file that was written.
    void send(GtkWindow* window, int file, std::chrono::milliseconds bound) {
        using Self = std::weak_ptr<Request>;
        auto free_self = [](gpointer self) { delete static_cast<Self*>(self); };
        waiting_ = shared_from_this();

        const std::string token = "kavio" + std::to_string(g_random_int());
        path_ = request_path(bus_.get(), token);
        // Listening starts before asking, so that no answer can come first.
        response_watch_ = g_dbus_connection_signal_subscribe(
            bus_.get(), kPortalName, kRequestInterface, "Response", path_.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            &Request::on_response, new Self(weak_from_this()), free_self);
        // A portal that leaves the bus will never answer: its name losing its
        // owner ends the wait at once.
        owner_watch_ = g_dbus_connection_signal_subscribe(
            bus_.get(), "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
            kPortalName, G_DBUS_SIGNAL_FLAGS_NONE, &Request::on_owner_changed, new Self(weak_from_this()), free_self);
        timeout_ = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(bound.count()), &Request::on_timeout,
                                      new Self(weak_from_this()), free_self);

        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
        g_variant_builder_add(&options, "{sv}", "show-preview", g_variant_new_boolean(FALSE));
        g_variant_builder_add(&options, "{sv}", "set-on", g_variant_new_string("background"));
        GObjectHandle<GUnixFDList> files(g_unix_fd_list_new_from_array(&file, 1));  // takes the descriptor
        const std::string parent = parent_for(window);
        // GDBus always calls back, if only with "cancelled"; the request lives until it has.
        g_dbus_connection_call_with_unix_fd_list(
            bus_.get(), kPortalName, kPortalPath, "org.freedesktop.portal.Wallpaper", "SetWallpaperFile",
            g_variant_new("(sha{sv})", parent.c_str(), 0, &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1,
            files.get(), cancellable_.get(), &Request::on_call_returned,
            new std::shared_ptr<Request>(shared_from_this()));
    }

    void abandon() override {
        done_ = nullptr;
        finish(ok(), true);
    }

private:
    static std::shared_ptr<Request> lock(gpointer data) { return static_cast<std::weak_ptr<Request>*>(data)->lock(); }

    static void on_call_returned(GObject* bus, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::shared_ptr<Request>> self(static_cast<std::shared_ptr<Request>*>(data));
        GErrorHandle error;
        const GVariantHandle reply(
            g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(bus), nullptr, result, error.put()));
        if (reply) {
            // An older portal may name another request object; its answer comes from there.
            const gchar* handle = nullptr;
            g_variant_get(reply.get(), "(&o)", &handle);
            (*self)->follow(handle);
            return;
        }
        if (means_no_portal(error.get())) {
            (*self)->finish(Error{.kind = ErrorKind::unavailable}, false);
        } else {
            (*self)->finish(Error{"o portal do ambiente de trabalho recusou o pedido: " + error_message(error)}, false);
        }
    }

    static void on_response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                            GVariant* parameters, gpointer data) {
        guint32 response = 2;
        g_variant_get(parameters, "(u@a{sv})", &response, nullptr);
        if (auto self = lock(data)) {
            if (response == 0) {
                self->finish(ok(), false);
            } else {
                self->finish(Error{response == 1 ? "o pedido ao portal do ambiente de trabalho foi cancelado"
                                                 : "o portal do ambiente de trabalho não aplicou a imagem"},
                             false);
            }
        }
    }

    static void on_owner_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                 GVariant* parameters, gpointer data) {
        const gchar* new_owner = nullptr;
        g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &new_owner);
        if (new_owner[0] != '\0') return;  // started (on demand) or handed over, not gone
        if (auto self = lock(data)) {
            self->finish(Error{"o portal do ambiente de trabalho fechou antes de responder"}, true);
        }
    }

    static gboolean on_timeout(gpointer data) {
        if (auto self = lock(data)) {
            self->timeout_ = 0;  // this source ends with this call
            self->finish(Error{"o portal do ambiente de trabalho não respondeu a tempo"}, true);
        }
        return G_SOURCE_REMOVE;
    }

    void follow(const gchar* handle) {
        if (finished_ || path_ == handle) return;
        path_ = handle;
        g_dbus_connection_signal_unsubscribe(bus_.get(), response_watch_);
        response_watch_ = g_dbus_connection_signal_subscribe(
            bus_.get(), kPortalName, kRequestInterface, "Response", path_.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            &Request::on_response, new std::weak_ptr<Request>(weak_from_this()),
            [](gpointer self) { delete static_cast<std::weak_ptr<Request>*>(self); });
    }

    void stop_waiting() {
        for (guint* watch : {&response_watch_, &owner_watch_}) {
            if (*watch) g_dbus_connection_signal_unsubscribe(bus_.get(), std::exchange(*watch, 0));
        }
        if (timeout_) g_source_remove(std::exchange(timeout_, 0));
    }

    // Ends the wait once. `withdraw` also takes the request back from the
    // portal, which closes any dialog it shows; a late answer finds it finished.
    void finish(Status outcome, bool withdraw) {
        if (finished_) return;
        finished_ = true;
        const auto keep = std::move(waiting_);  // a cancelled call may answer inside the cancel
        stop_waiting();
        if (withdraw) {
            g_cancellable_cancel(cancellable_.get());
            g_dbus_connection_call(bus_.get(), kPortalName, path_.c_str(), kRequestInterface, "Close", nullptr, nullptr,
                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
        }
        if (Done done = std::move(done_)) done(std::move(outcome));
    }

    GObjectHandle<GDBusConnection> bus_;
    GObjectHandle<GCancellable> cancellable_{g_cancellable_new()};
    Done done_;
    std::shared_ptr<Request> waiting_;  // the request keeps itself until it is finished
    std::string path_;
    guint response_watch_ = 0;
    guint owner_watch_ = 0;
    guint timeout_ = 0;
    bool finished_ = false;
};

}  // namespace

std::shared_ptr<PortalWallpaperRequest> PortalWallpaperRequest::start(GtkWindow* window, const std::string& path,
                                                                      std::chrono::milliseconds bound, Done done) {
    // Without a session bus there is no portal.
    GErrorHandle ignored;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, ignored.put()));
    if (!bus) {
        done(Error{.kind = ErrorKind::unavailable});
        return nullptr;
    }
    const int file = g_open(path.c_str(), O_PATH | O_CLOEXEC, 0);
    if (file < 0) {
        done(Error{"a imagem " + path + " não pôde ser aberta: " + g_strerror(errno)});
        return nullptr;
    }
    auto request = std::make_shared<Request>(std::move(bus), std::move(done));
    request->send(window, file, bound);
    return request;
}

}  // namespace kavio
