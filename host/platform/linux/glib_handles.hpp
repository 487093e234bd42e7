// Owning handles for the GLib objects the Linux layer uses, so that every
// reference and allocation is released on every path.
#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>

namespace kavio {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectHandle = std::unique_ptr<T, GObjectUnref>;

struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorHandle = std::unique_ptr<GError, GErrorFree>;

struct GMainContextUnref {
    void operator()(GMainContext* context) const { g_main_context_unref(context); }
};
using GMainContextHandle = std::unique_ptr<GMainContext, GMainContextUnref>;

struct GSettingsSchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using GSettingsSchemaHandle = std::unique_ptr<GSettingsSchema, GSettingsSchemaUnref>;

// Makes a fresh main context the thread's default for the lifetime of the
// guard: asynchronous GIO work started meanwhile reports only to it, so
// iterating it dispatches nothing else (no window events, no other calls).
class PrivateMainContext {
public:
    PrivateMainContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_.get()); }
    ~PrivateMainContext() { g_main_context_pop_thread_default(context_.get()); }
    PrivateMainContext(const PrivateMainContext&) = delete;
    PrivateMainContext& operator=(const PrivateMainContext&) = delete;

    GMainContext* get() const { return context_.get(); }

private:
    GMainContextHandle context_;
};

// A GError's message, or `fallback` when there is none.
inline std::string error_message(const GErrorHandle& error, const char* fallback = "unknown error") {
    return error && error->message ? error->message : fallback;
}

}  // namespace kavio
