// Owning handles for the GLib objects the Linux layer uses, so that every
// reference and allocation is released on every path.
#pragma once

#include <gio/gio.h>

#include <string>
#include <utility>

#include "core/unique_handle.hpp"

namespace kavio {

template <typename T>
using GObjectHandle = UniqueHandle<T*, g_object_unref>;
using GText = UniqueHandle<gchar*, g_free>;
using GErrorHandle = UniqueHandle<GError*, g_error_free>;
using GBytesHandle = UniqueHandle<GBytes*, g_bytes_unref>;
using GListHandle = UniqueHandle<GList*, g_list_free>;  // the list only, not its items
using GVariantHandle = UniqueHandle<GVariant*, g_variant_unref>;
using GMainContextHandle = UniqueHandle<GMainContext*, g_main_context_unref>;
using GSettingsSchemaHandle = UniqueHandle<GSettingsSchema*, g_settings_schema_unref>;

// A main-loop source (a timeout) that is removed when its owner lets go of
// it; one that has run to its end is released first, never removed twice.
inline void remove_source(guint id) noexcept { g_source_remove(id); }
using SourceId = UniqueHandle<guint, remove_source>;

// A subscription to a bus's signals, ended when its owner lets go of it.
class SignalSubscription {
public:
    SignalSubscription() = default;
    SignalSubscription(GDBusConnection* bus, guint id) : bus_(G_DBUS_CONNECTION(g_object_ref(bus))), id_(id) {}
    ~SignalSubscription() { reset(); }
    SignalSubscription(SignalSubscription&& other) noexcept
        : bus_(std::move(other.bus_)), id_(std::exchange(other.id_, 0)) {}
    SignalSubscription& operator=(SignalSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            bus_ = std::move(other.bus_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;

private:
    void reset() {
        if (id_) g_dbus_connection_signal_unsubscribe(bus_.get(), std::exchange(id_, 0));
    }
    GObjectHandle<GDBusConnection> bus_;
    guint id_ = 0;
};

// A GError's message, or `fallback` when there is none.
inline std::string error_message(const GErrorHandle& error, const char* fallback = "unknown error") {
    return error && error->message ? error->message : fallback;
}

}  // namespace kavio
