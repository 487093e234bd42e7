#include "platform/linux/portal_wallpaper.hpp"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <glib/gstdio.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#undef Status  // Xlib's macro for int would take the place of kavio::Status
#endif

#include <algorithm>
#include <memory>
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

// One request to the portal, held by its wait: the answer is listened for
// on the request's object until the wait ends.
class Request final : public std::enable_shared_from_this<Request> {
public:
    Request(GObjectHandle<GDBusConnection> bus, std::weak_ptr<DesktopWait> wait)
        : bus_(std::move(bus)), wait_(std::move(wait)) {}

    // The file goes to the portal as a descriptor, so the portal reads exactly
    // the file that was written.
    void send(GtkWindow* window, int file, GCancellable* cancellable) {
        const std::string token = "kavio" + std::to_string(g_random_int());
        // Listening starts before asking, so that no answer can come first.
        listen(request_path(bus_.get(), token));
        // A portal that leaves the bus will never answer: its name losing its
        // owner ends the wait at once.
        owner_watch_ = SignalSubscription(
            bus_.get(), g_dbus_connection_signal_subscribe(bus_.get(), "org.freedesktop.DBus", "org.freedesktop.DBus",
                                                           "NameOwnerChanged", "/org/freedesktop/DBus", kPortalName,
                                                           G_DBUS_SIGNAL_FLAGS_NONE, &Request::on_owner_changed,
                                                           new Self(weak_from_this()), &Request::free_self));

        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
        g_variant_builder_add(&options, "{sv}", "show-preview", g_variant_new_boolean(FALSE));
        g_variant_builder_add(&options, "{sv}", "set-on", g_variant_new_string("background"));
        GObjectHandle<GUnixFDList> files(g_unix_fd_list_new_from_array(&file, 1));  // takes the descriptor
        const std::string parent = parent_for(window);
        // GDBus always calls back, if only with "cancelled".
        g_dbus_connection_call_with_unix_fd_list(
            bus_.get(), kPortalName, kPortalPath, "org.freedesktop.portal.Wallpaper", "SetWallpaperFile",
            g_variant_new("(sha{sv})", parent.c_str(), 0, &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1,
            files.get(), cancellable, &Request::on_call_returned, new Self(weak_from_this()));
    }

    // Takes the request back from the portal, which closes any dialog it shows.
    void withdraw() const {
        g_dbus_connection_call(bus_.get(), kPortalName, path_.c_str(), kRequestInterface, "Close", nullptr, nullptr,
                               G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
    }

private:
    using Self = std::weak_ptr<Request>;
    static void free_self(gpointer self) { delete static_cast<Self*>(self); }
    static std::shared_ptr<Request> lock(gpointer data) { return static_cast<Self*>(data)->lock(); }

    void listen(std::string path) {
        path_ = std::move(path);
        response_watch_ = SignalSubscription(
            bus_.get(),
            g_dbus_connection_signal_subscribe(bus_.get(), kPortalName, kRequestInterface, "Response", path_.c_str(),
                                               nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &Request::on_response,
                                               new Self(weak_from_this()), &Request::free_self));
    }

    void finish(Status outcome) const {
        if (auto wait = wait_.lock()) wait->finish(std::move(outcome));
    }

    static void on_call_returned(GObject* bus, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Self> weak(static_cast<Self*>(data));
        GErrorHandle error;
        const GVariantHandle reply(
            g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(bus), nullptr, result, error.put()));
        const auto self = weak->lock();
        if (!self) return;  // the wait has ended
        if (reply) {
            // An older portal may name another request object; its answer comes from there.
            const gchar* handle = nullptr;
            g_variant_get(reply.get(), "(&o)", &handle);
            if (self->path_ != handle) self->listen(handle);
            return;
        }
        if (means_no_portal(error.get())) {
            self->finish(Error{.kind = ErrorKind::unavailable});
        } else {
            self->finish(Error{"o portal do ambiente de trabalho recusou o pedido: " + error_message(error)});
        }
    }

    static void on_response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                            GVariant* parameters, gpointer data) {
        guint32 response = 2;
        g_variant_get(parameters, "(u@a{sv})", &response, nullptr);
        if (auto self = lock(data)) {
            if (response == 0) {
                self->finish(ok());
            } else {
                self->finish(Error{response == 1 ? "o pedido ao portal do ambiente de trabalho foi cancelado"
                                                 : "o portal do ambiente de trabalho não aplicou a imagem"});
            }
        }
    }

    static void on_owner_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                 GVariant* parameters, gpointer data) {
        const gchar* new_owner = nullptr;
        g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &new_owner);
        if (new_owner[0] != '\0') return;  // started (on demand) or handed over, not gone
        if (auto self = lock(data)) {
            self->withdraw();
            self->finish(Error{"o portal do ambiente de trabalho fechou antes de responder"});
        }
    }

    GObjectHandle<GDBusConnection> bus_;
    std::weak_ptr<DesktopWait> wait_;
    std::string path_;
    SignalSubscription response_watch_;
    SignalSubscription owner_watch_;
};

}  // namespace

void ask_portal_for_wallpaper(GtkWindow* window, const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    // Without a session bus there is no portal.
    GErrorHandle ignored;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, ignored.put()));
    if (!bus) {
        wait->finish(Error{.kind = ErrorKind::unavailable});
        return;
    }
    const int file = g_open(path.c_str(), O_PATH | O_CLOEXEC, 0);
    if (file < 0) {
        wait->finish(Error{"a imagem " + path + " não pôde ser aberta: " + g_strerror(errno)});
        return;
    }
    auto request = std::make_shared<Request>(std::move(bus), wait);
    wait->set_late(Error{"o portal do ambiente de trabalho não respondeu a tempo"});
    wait->on_unanswered([request = std::weak_ptr<Request>(request)] {
        if (auto asked = request.lock()) asked->withdraw();
    });
    wait->hold(request);
    request->send(window, file, wait->cancellable());
}

}  // namespace kavio
