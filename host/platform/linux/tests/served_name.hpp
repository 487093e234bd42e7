// A name on the test's session bus served from a thread of its own, so that
// the code under test waits for it as it waits for a real desktop service.
#pragma once

#include <gio/gio.h>

#include <thread>

#include "platform/linux/glib_handles.hpp"

namespace kavio::test_support {

class ServedName {
public:
    // Owns `name` on the bus of DBUS_SESSION_BUS_ADDRESS and, where
    // `introspection_xml` is given, serves its first interface at `object`
    // through `vtable` (called on the thread, with `user_data`). Throws when the
    // bus cannot be reached or the name cannot be had.
    ServedName(const char* name, const char* object, const char* introspection_xml, const GDBusInterfaceVTable* vtable,
               gpointer user_data);
    // Stops the thread and gives the name up.
    ~ServedName();
    ServedName(const ServedName&) = delete;
    ServedName& operator=(const ServedName&) = delete;

    // Where late answers are scheduled, to run on the thread.
    GMainContext* context() const { return context_.get(); }

private:
    GMainContextHandle context_;
    GMainLoop* loop_;
    GObjectHandle<GDBusConnection> connection_;
    guint registration_ = 0;
    std::thread thread_;
};

}  // namespace kavio::test_support
