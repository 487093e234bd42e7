// One method call on the session bus, answered from the main loop, for the
// desktops' own wallpaper services (asked only where no portal answered).
#pragma once

#include <gio/gio.h>

#include <functional>

#include "core/result.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

// The reply, or the error's text.
using SessionBusReply = std::function<void(Result<GVariantHandle>)>;

// Calls the method without starting the service on demand (a desktop that
// runs it has it running) and hands the outcome to `answered` from the main
// loop; a call that `cancellable` ends is never answered. The call itself
// has no time limit of its own: the caller's wait bounds it.
void call_session_service(const char* service, const char* object, const char* interface, const char* method,
                          GVariant* parameters, const char* reply_type, GCancellable* cancellable,
                          SessionBusReply answered);

// Whether a process owns the service's name on the session bus now, asked
// with a short bound: a desktop that runs its service has it running, and
// one that never answers counts as not running.
bool session_service_running(const char* service);

}  // namespace kavio
