/*
 * Connects to the session bus, exports an object, takes a name and then answers calls from a
 * thread running its own main loop. The constructor does the connecting, registering and naming on
 * the caller's thread, and starts the loop thread only once all of that has succeeded. Calls that
 * arrive earlier wait in the context until the loop runs. The destructor goes the other way: it
 * stops the loop, joins the thread, and only then withdraws the object and closes the connection.
 */
#include "platform/linux/tests/served_name.hpp"

#include <stdexcept>
#include <string>

namespace kavio::test_support {

ServedName::ServedName(const char* name, const char* object, const char* introspection_xml,
                       const GDBusInterfaceVTable* vtable, gpointer user_data)
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_.get(), FALSE)) {
    // Everything is set up with the thread's context as the default, so the
    // calls are dispatched on that thread.
    g_main_context_push_thread_default(context_.get());
    GError* error = nullptr;
    const gchar* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    // A connection of its own, not the shared one of g_bus_get, so that closing it later leaves
    // the other bus users in this process connected.
    connection_.reset(g_dbus_connection_new_for_address_sync(
        address ? address : "",
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error));
    // The object is registered before the name is requested, so whoever sees the name appear finds
    // the object already there.
    if (connection_ && introspection_xml) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection_xml, nullptr);
        registration_ = g_dbus_connection_register_object(connection_.get(), object, node->interfaces[0], vtable,
                                                          user_data, nullptr, nullptr);
        g_dbus_node_info_unref(node);
    }
    GVariant* owned = connection_ ? g_dbus_connection_call_sync(
                                        connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name, 4u),
                                        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                                  : nullptr;
    g_main_context_pop_thread_default(context_.get());
    // The destructor does not run when a constructor throws, so the raw loop pointer is released
    // by hand here, while the handle members release themselves.
    if (!owned) {
        g_main_loop_unref(loop_);
        throw std::runtime_error(std::string(name) + ": " + error_message(GErrorHandle(error)));
    }
    g_variant_unref(owned);

    thread_ = std::thread([this] {
        g_main_context_push_thread_default(context_.get());
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_.get());
    });
}

ServedName::~ServedName() {
    // An idle source rather than g_main_context_invoke, which would run the
    // quit right here if the thread had not yet started its loop.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        loop_, nullptr);
    g_source_attach(quit, context_.get());
    g_source_unref(quit);
    thread_.join();
    // Stays 0 when no introspection XML was given, as there is then no object to withdraw.
    if (registration_) g_dbus_connection_unregister_object(connection_.get(), registration_);
    // Closing the connection gives up the name.
    g_dbus_connection_close_sync(connection_.get(), nullptr, nullptr);
    g_main_loop_unref(loop_);
}

}  // namespace kavio::test_support
