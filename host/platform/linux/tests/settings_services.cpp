#include "platform/linux/tests/settings_services.hpp"

namespace kavio::test_support {

SettingsServices::SettingsServices() {
    const char* services[] = {"/usr/libexec/dconf-service", "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"};
    for (const char* service : services) {
        running_.emplace_back(g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, nullptr, service, nullptr));
    }
    GObjectHandle<GDBusConnection> connection(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    for (const char* name : {"ca.desrt.dconf", "org.xfce.Xfconf"}) {
        for (int tries = 0; tries < 200; ++tries) {
            GVariantHandle owner(g_dbus_connection_call_sync(
                connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetNameOwner", g_variant_new("(s)", name), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
            if (owner) break;
            g_usleep(50'000);
        }
    }
}

SettingsServices::~SettingsServices() {
    for (auto& service : running_) {
        g_subprocess_force_exit(service.get());
        g_subprocess_wait(service.get(), nullptr, nullptr);
    }
}

}  // namespace kavio::test_support
