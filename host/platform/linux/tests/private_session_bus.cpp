#include "platform/linux/tests/private_session_bus.hpp"

#include <fstream>
#include <stdexcept>

namespace kavio::test_support {

PrivateSessionBus::PrivateSessionBus() {
    const std::string config = folder_ / "session.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:dir="
                          << folder_.path().string()
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";

    GError* error = nullptr;
    daemon_.reset(g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "dbus-daemon", "--nofork",
                                   "--print-address=1", ("--config-file=" + config).c_str(), nullptr));
    if (!daemon_) throw std::runtime_error("cannot start dbus-daemon: " + error_message(GErrorHandle(error)));

    GObjectHandle<GDataInputStream> out(g_data_input_stream_new(g_subprocess_get_stdout_pipe(daemon_.get())));
    GText line(g_data_input_stream_read_line(out.get(), nullptr, nullptr, &error));
    if (!line) throw std::runtime_error("dbus-daemon printed no address: " + error_message(GErrorHandle(error)));
    address_ = line.get();
    g_setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), TRUE);
}

PrivateSessionBus::~PrivateSessionBus() {
    // This process's connection would otherwise end it with SIGTERM when it
    // sees the daemon go.
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (bus) g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
    g_subprocess_force_exit(daemon_.get());
    g_subprocess_wait(daemon_.get(), nullptr, nullptr);
}

}  // namespace kavio::test_support
