// What a Linux desktop's setters are given and give back: each desktop's
// file (background_desktops, xfce_backdrop, plasma_wallpaper, lxqt_wallpaper)
// offers functions of these shapes, and the desktop table names them.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/platform.hpp"
#include "platform/linux/desktop_wait.hpp"
#include "wallpaper/wallpaper_road.hpp"

namespace kavio {

using Wait = std::shared_ptr<DesktopWait>;

// One picture, already written at `path`, for every monitor, through the
// desktop's own setting (after the portal did not answer); `monitors` are the
// connected ones. Ends `wait` once.
using OnePictureSetter = void (*)(const std::string& path, std::span<const Monitor> monitors, const Wait& wait);

// After the portal has set one picture, what of the desktop's own settings
// that picture needs besides (a placement a scene across the monitors left
// spanned put back); ends `wait` once, its outcome no part of the set's.
using AfterPortal = void (*)(const Wait& wait);

// A request's files written and what the desktop is to be pointed at.
struct Prepared {
    std::vector<std::string> given;        // what the desktop is pointed at, for the person to read
    std::function<void(const Wait&)> ask;  // pointing it there; ends the wait once
};
// Writes what the desktop reads for the request (the renditions, an XML, a
// package) into the wallpaper folder through `files`.
using RequestSetter = Result<Prepared> (*)(Platform& files, const WallpaperRequest& request);

// Narrows `desktop.can` to what the desktop installed here can do; what it
// takes away for a reason the person can act on goes to `missing`, with the
// reason in `lacking`.
using InstalledCheck = void (*)(WallpaperDesktop& desktop);

// Adds `why` to `desktop.lacking` after the reasons of the checks before,
// which the person may need as much: the command line tells the whole text
// whichever ability was asked for.
inline void add_lacking(WallpaperDesktop& desktop, std::string_view why) {
    if (!desktop.lacking.empty()) desktop.lacking += "; ";
    desktop.lacking += why;
}

}  // namespace kavio
