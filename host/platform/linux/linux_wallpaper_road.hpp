// The Linux wallpaper road. The session's desktop is read once; one picture
// goes to the desktop portal first and, where no portal answers, to the
// desktop's own setting (after the portal's set, the desktop's row may put
// back a placement a scene across the monitors left spanned); a picture per
// monitor or a light and dark pair go to the desktop's own setting alone, as
// the portal takes one file and no monitor. Every desktop call is bounded by
// one wait.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "commands/platform.hpp"
#include "platform/linux/desktop_table.hpp"
#include "platform/linux/desktop_wait.hpp"
#include "platform/linux/portal_wallpaper.hpp"
#include "wallpaper/wallpaper_road.hpp"

namespace kavio {

// The window the desktop's dialogs name as their parent, asked for when one
// opens; it, or what it returns, may be null.
using ParentWindow = std::function<GtkWindow*()>;

// The connected monitors, for a desktop that sets one picture monitor by
// monitor; may be empty, then only the monitors it already knows get it.
using ListMonitors = std::function<Result<std::vector<Monitor>>()>;

// How long a wallpaper request may wait: for the desktop portal's answer, and
// then for the desktop's own setting where no portal answered.
struct WallpaperBounds {
    std::chrono::milliseconds portal = kPortalAnswerBound;
    std::chrono::milliseconds desktop = kDesktopAnswerBound;
};

class LinuxWallpaperRoad final : public WallpaperRoad {
public:
    // `files` writes into the wallpaper folder and outlives the road;
    // `current_desktop` is $XDG_CURRENT_DESKTOP.
    LinuxWallpaperRoad(Platform& files, std::string_view current_desktop, ParentWindow parent_window,
                       ListMonitors list_monitors, WallpaperBounds bounds);
    // A request still waiting is given up (the portal's withdrawn, a helper
    // program ended), never answered.
    ~LinuxWallpaperRoad() override;
    LinuxWallpaperRoad(const LinuxWallpaperRoad&) = delete;
    LinuxWallpaperRoad& operator=(const LinuxWallpaperRoad&) = delete;

    WallpaperDesktop desktop() override;
    void set(const WallpaperRequest& request, WallpaperDone done) override;

private:
    using Answered = std::function<void(Status)>;
    Wait start_wait(std::chrono::milliseconds bound, Error late, DesktopWait::Done done);
    // The lock screen's own setting, after the desktop's: nothing of the
    // desktop's is asked again.
    void set_lock_screen(const WallpaperRequest& request, WallpaperDone done);
    // The setter's files written, then the desktop asked within one bounded
    // wait; `done` is given what it was pointed at, or why not.
    void set_prepared(RequestSetter setter, const WallpaperRequest& request, WallpaperDone done);
    void set_one_picture(const std::string& path, std::vector<Monitor> monitors, Answered answered);
    void after_portal(const Answered& answered);
    void set_without_portal(const std::string& path, std::vector<Monitor> monitors, const Answered& answered);

    Platform& files_;
    SessionDesktop session_;
    ParentWindow parent_window_;
    ListMonitors list_monitors_;
    WallpaperBounds bounds_;
    std::vector<std::weak_ptr<DesktopWait>> waits_;
};

}  // namespace kavio
