// Setting the desktop wallpaper through the desktop portal
// (org.freedesktop.portal.Wallpaper), which every current Linux desktop offers.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/result.hpp"

namespace kavio {

// How long a request may wait for the portal's answer. A portal may first ask
// the person (a permission or preview dialog): two minutes leave time to read
// and answer it, and a dialog left that long has been walked away from. The
// request is then withdrawn (the dialog closes) and the call fails with a text
// the person can act on by trying again.
inline constexpr std::chrono::milliseconds kPortalAnswerBound = std::chrono::minutes(2);

// One request to the portal to make a file the desktop background (no preview
// dialog). It is answered from the thread's main loop, so the window goes on
// painting and can be closed meanwhile.
class PortalWallpaperRequest {
public:
    // Set once the portal answered that it is; unavailable (no text) without a
    // session bus or where nobody serves the wallpaper portal; failed with a
    // text where the portal refused, failed, left or never answered.
    using Done = std::function<void(Status)>;

    // Sends the request for the file at `path` and calls `done` once: at once
    // when there is no session bus, otherwise when the portal answers, when
    // it leaves the bus, or after `bound` without an answer. `window`, when
    // given and shown on X11, is named to the portal as the parent of any dialog.
    static std::shared_ptr<PortalWallpaperRequest> start(GtkWindow* window, const std::string& path,
                                                         std::chrono::milliseconds bound, Done done);

    virtual ~PortalWallpaperRequest() = default;

    // Withdraws a request still waiting; `done` is then never called.
    virtual void abandon() = 0;
};

}  // namespace kavio
