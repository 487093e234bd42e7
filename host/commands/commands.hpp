// The native commands offered to the pages through the bridge.
#pragma once

#include "commands/platform.hpp"
#include "core/dispatch.hpp"

namespace kavio {

// A dispatcher that runs the commands against `platform`, which must outlive it.
Dispatcher make_command_dispatcher(Platform& platform);

}  // namespace kavio
