#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform.hpp"

namespace kavio {

// The Linux platform; `window` names the app to the desktop's dialogs.
std::unique_ptr<Platform> make_linux_platform(GtkWindow* window);

}  // namespace kavio
