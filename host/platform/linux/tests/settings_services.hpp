// The desktops' settings services (dconf-service, Xfce's xfconfd) on the
// test's private session bus, while they live.
#pragma once

#include <gio/gio.h>

#include <vector>

#include "platform/linux/glib_handles.hpp"

namespace kavio::test_support {

class SettingsServices {
public:
    // Starts both and waits until each owns its name on the session bus;
    // start the bus first.
    SettingsServices();
    ~SettingsServices();
    SettingsServices(const SettingsServices&) = delete;
    SettingsServices& operator=(const SettingsServices&) = delete;

private:
    std::vector<GObjectHandle<GSubprocess>> running_;
};

}  // namespace kavio::test_support
