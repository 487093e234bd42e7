#include "platform/linux/session_bus_call.hpp"

#include <memory>

namespace kavio {

void call_session_service(const char* service, const char* object, const char* interface, const char* method,
                          GVariant* parameters, const char* reply_type, GCancellable* cancellable,
                          SessionBusReply answered) {
    GErrorHandle error;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.put()));
    if (!bus) {
        g_variant_unref(g_variant_ref_sink(parameters));
        answered(Error{error_message(error)});
        return;
    }
    g_dbus_connection_call(
        bus.get(), service, object, interface, method, parameters, G_VARIANT_TYPE(reply_type),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<SessionBusReply> reply_to(static_cast<SessionBusReply*>(data));
            GErrorHandle failed;
            GVariantHandle reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, failed.put()));
            if (g_error_matches(failed.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
            if (reply) {
                (*reply_to)(std::move(reply));
            } else {
                (*reply_to)(Error{error_message(failed)});
            }
        },
        new SessionBusReply(std::move(answered)));
}

bool session_service_running(const char* service) {
    constexpr int kBoundMs = 2000;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) return false;
    const GVariantHandle owned(g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", service), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kBoundMs, nullptr, nullptr));
    gboolean running = FALSE;
    if (owned) g_variant_get(owned.get(), "(b)", &running);
    return running;
}

}  // namespace kavio
