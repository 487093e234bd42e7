// Setting the desktop wallpaper through the desktop portal
// (org.freedesktop.portal.Wallpaper), which every current Linux desktop offers.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace kavio {

struct PortalOutcome {
    enum class Kind {
        set,      // the portal answered that the wallpaper is set
        refused,  // the portal answered with a refusal or a failure: `text`
        absent,   // no session bus, or nobody serves the wallpaper portal
    };
    Kind kind;
    std::string text;
};

// Asks the portal to make the file at `path` the desktop background (no
// preview dialog) and waits for its answer. Only the wait's own private main
// context runs meanwhile, so commands never overlap. `window`, when given and
// shown on X11, is named to the portal as the parent of any dialog.
PortalOutcome set_wallpaper_with_portal(GtkWindow* window, const std::string& path);

}  // namespace kavio
