#include "platform/linux/session_bus_call.hpp"

namespace kavio {

constexpr int kCallTimeoutMs = 5000;

Result<GVariantHandle> call_session_service(const char* service, const char* object, const char* interface,
                                            const char* method, GVariant* parameters, const char* reply_type) {
    GErrorHandle error;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.put()));
    if (!bus) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return Error{error_message(error)};
    }
    GVariantHandle reply(g_dbus_connection_call_sync(bus.get(), service, object, interface, method, parameters,
                                                     G_VARIANT_TYPE(reply_type), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                     kCallTimeoutMs, nullptr, error.put()));
    if (!reply) return Error{error_message(error)};
    return reply;
}

}  // namespace kavio
