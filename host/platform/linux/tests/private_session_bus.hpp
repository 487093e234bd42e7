// A D-Bus session bus of the test's own (dbus-daemon with no service files,
// so nothing is started on demand), made the session bus of this process.
#pragma once

#include <gio/gio.h>

#include <string>

#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/temp_folder.hpp"

namespace kavio::test_support {

class PrivateSessionBus {
public:
    // Starts the daemon and sets DBUS_SESSION_BUS_ADDRESS; call before any
    // code of this process connects to a session bus.
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& address() const { return address_; }

private:
    TempFolder folder_;
    GObjectHandle<GSubprocess> daemon_;
    std::string address_;
};

}  // namespace kavio::test_support
