// Setting the desktop wallpaper through the desktop portal
// (org.freedesktop.portal.Wallpaper), which every current Linux desktop offers.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// How long a request may wait for the portal's answer. A portal may first ask
// the person (a permission or preview dialog): two minutes leave time to read
// and answer it, and a dialog left that long has been walked away from. The
// request is then withdrawn (the dialog closes) and the call fails with a text
// the person can act on by trying again.
inline constexpr std::chrono::milliseconds kPortalAnswerBound = std::chrono::minutes(2);

// Asks the portal to make the file at `path` the desktop background (no
// preview dialog) and ends `wait` with its answer: set; unavailable (no text)
// without a session bus or where nobody serves the wallpaper portal; failed
// with a text where the portal refused, failed or left. A wait that ends
// unanswered withdraws the request, which closes any dialog the portal shows.
// `window`, when given and shown on X11, is named to the portal as the parent
// of any dialog.
void ask_portal_for_wallpaper(GtkWindow* window, const std::string& path, const std::shared_ptr<DesktopWait>& wait);

}  // namespace kavio
