// The desktops' settings services on the run's session bus (Xfce's xfconfd,
// a stand-in of the Plasma shell) and reading what kavio left in them.
#pragma once

#include <gio/gio.h>

#include <string>

#include "e2e/host_fixture.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/stand_in_service.hpp"

namespace kavio::e2e {

// A GSettings string key.
std::string setting(const char* schema, const char* key);

// A file's path as the desktops' settings spell it.
std::string uri_of(const std::string& path);

// A call to Xfce's settings service; the reply, or null.
GVariant* xfconf(const char* method, GVariant* parameters);

// A string property of the xfce4-desktop channel, "(none)" where there is none.
std::string xfce_property(const std::string& property);

// A stand-in of the Plasma shell that takes every script it is given.
test_support::StandInService plasma_shell();

// Xfce's settings service on the run's session bus, while it lives; it keeps
// its channels in a folder of its own, so each starts with no properties.
class XfconfService {
public:
    XfconfService();
    ~XfconfService();
    XfconfService(const XfconfService&) = delete;
    XfconfService& operator=(const XfconfService&) = delete;

private:
    ScratchDir config_;
    GObjectHandle<GSubprocess> service_;
};

}  // namespace kavio::e2e
