// The desktops that keep their background in GSettings and draw it with
// GNOME's background code or a fork of it: GNOME, the desktops that share
// its settings (Unity, Budgie, Pantheon), MATE and Cinnamon. Each monitor its
// own size is a background XML naming a file per size; GNOME also takes a
// dark picture beside the light one. The setters of their rows.
#pragma once

#include "platform/linux/desktop_setters.hpp"

namespace kavio {

void set_gnome_picture(const std::string& path, std::span<const Monitor> monitors, const Wait& wait);
void set_mate_picture(const std::string& path, std::span<const Monitor> monitors, const Wait& wait);
void set_cinnamon_picture(const std::string& path, std::span<const Monitor> monitors, const Wait& wait);

// Each mode's one file, or its XML, as picture-uri and picture-uri-dark; a
// request of one mode names the same for both.
Result<Prepared> prepare_gnome_background(Platform& files, const WallpaperRequest& request);
Result<Prepared> prepare_mate_background(Platform& files, const WallpaperRequest& request);
Result<Prepared> prepare_cinnamon_background(Platform& files, const WallpaperRequest& request);

// Whether the desktop's schema is installed and its settings are kept, and
// for GNOME whether the schema has the dark picture's key (GNOME 42 and later).
void check_gnome_background(WallpaperDesktop& desktop);
void check_mate_background(WallpaperDesktop& desktop);
void check_cinnamon_background(WallpaperDesktop& desktop);

}  // namespace kavio
