// Owning handles for the GLib objects the Linux layer uses, so that every
// reference and allocation is released on every path.
#pragma once

#include <gio/gio.h>

#include <string>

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

// A GError's message, or `fallback` when there is none.
inline std::string error_message(const GErrorHandle& error, const char* fallback = "unknown error") {
    return error && error->message ? error->message : fallback;
}

}  // namespace kavio
