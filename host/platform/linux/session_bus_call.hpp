// One method call on the session bus, waited for, for the desktops' own
// wallpaper services (asked only where no portal answered).
#pragma once

#include <gio/gio.h>

#include "core/result.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

// A call that does not start the service on demand: a desktop that runs it
// has it running. Never waits longer than a few seconds.
Result<GVariantHandle> call_session_service(const char* service, const char* object, const char* interface,
                                            const char* method, GVariant* parameters, const char* reply_type);

}  // namespace kavio
