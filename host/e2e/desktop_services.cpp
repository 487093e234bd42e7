/*
 * Reads back desktop settings through GSettings and the session bus, and provides services that
 * answer there. The Xfce property reader and the constructor's readiness probe share one blocking
 * D-Bus helper that drops error details, so a null reply is their only sign of failure.
 */
#include "e2e/desktop_services.hpp"

namespace kavio::e2e {

std::string setting(const char* schema, const char* key) {
    GObjectHandle<GSettings> settings(g_settings_new(schema));
    return GText(g_settings_get_string(settings.get(), key)).get();
}

std::string uri_of(const std::string& path) { return GText(g_filename_to_uri(path.c_str(), nullptr, nullptr)).get(); }

// The caller owns a non-null reply and must unref it; floating parameters are consumed by the
// call.
GVariant* xfconf(const char* method, GVariant* parameters) {
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    return g_dbus_connection_call_sync(bus.get(), "org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", method,
                                       parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
}

std::string xfce_property(const std::string& property) {
    GVariant* reply = xfconf("GetProperty", g_variant_new("(ss)", "xfce4-desktop", property.c_str()));
    if (!reply) return "(none)";
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // Copied before the unrefs, because the characters belong to the variant.
    std::string text = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    g_variant_unref(reply);
    return text;
}

test_support::StandInService plasma_shell() {
    constexpr const char* kPlasmaShell = R"(<node><interface name='org.kde.PlasmaShell'>
  <method name='evaluateScript'><arg type='s' direction='in'/><arg type='s' direction='out'/></method>
</interface></node>)";
    return {"org.kde.plasmashell", "/PlasmaShell", kPlasmaShell, [](const auto&) { return g_variant_new("(s)", ""); }};
}

XfconfService::XfconfService() {
    GObjectHandle<GSubprocessLauncher> launcher(g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
    // Set for the child alone; this process keeps its own environment.
    g_subprocess_launcher_setenv(launcher.get(), "XDG_CONFIG_HOME", config_.path().c_str(), TRUE);
    service_.reset(g_subprocess_launcher_spawn(launcher.get(), nullptr,
                                               "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd", nullptr));
    // The spawn returns before the daemon is on the bus, so ask until it replies: 200 pauses of 50
    // ms, ten seconds besides the calls.
    for (int tries = 0; tries < 200; ++tries) {
        if (GVariant* answer = xfconf("ListChannels", nullptr)) {
            g_variant_unref(answer);
            return;
        }
        g_usleep(50'000);
    }
}

XfconfService::~XfconfService() {
    // Killed and reaped here, before the members, its config folder among them, are destroyed.
    g_subprocess_force_exit(service_.get());
    g_subprocess_wait(service_.get(), nullptr, nullptr);
}

}  // namespace kavio::e2e
