// The display's monitors as GDK reports them.
#pragma once

#include <vector>

#include "core/result.hpp"
#include "shell/shell.hpp"

namespace kavio {

// GDK's monitors (RandR 1.5 monitors on X11) in physical pixels: GDK's
// logical geometry times the monitor's scale factor. Named by the connector
// of their RandR output ("DP-1") on X11; elsewhere GDK 3 knows no connector,
// and the monitor's model stands in (empty when the system names none).
// Call once GTK is started.
Result<std::vector<Monitor>> list_monitors();

}  // namespace kavio
