// Each desktop's road for a picture that follows the sun: the light mode
// from sunrise to sunset, the dark one through the night. GNOME, MATE and
// Cinnamon read a timed background XML and fade by themselves, rewritten
// every day by a timer; Plasma 6.5 and later switch a package's two image
// folders by the sun; the other desktops get timers at sunrise and sunset,
// and the mode due now at once through their own setters.
#pragma once

#include <span>
#include <string>

#include "platform/linux/background_settings.hpp"
#include "platform/linux/desktop_setters.hpp"
#include "platform/linux/sun_timers.hpp"

namespace kavio {

// Today's timed background XML for the desktop of the schema, its start
// written so that the desktop's own reader takes it as today's midnight.
std::string timed_background_for(const BackgroundSchema& schema, const SunDay& today, std::span<const SizedFile> light,
                                 std::span<const SizedFile> dark);

// Both modes' renditions and the timed XML naming them ("kavio-ID-sun.xml"),
// then the daily timer that writes it again, then every key of the schema
// (light and dark alike, so the sun and not the theme decides), with the
// placement "spanned" for a scene across the monitors.
Result<Prepared> prepare_timed_background(const BackgroundSchema& schema, Platform& files,
                                          const WallpaperRequest& request);

// Both modes' renditions, then the timers, then the mode due now through the
// desktop's setter of a scene across the monitors for a scene (the road
// refuses a scene before this where the desktop's row has none), of a
// picture per monitor where it has one and the request has several sizes,
// else its setter of one picture.
Result<Prepared> prepare_by_sun_timers(OnePictureSetter one, RequestSetter per_monitor, RequestSetter spanning,
                                       Platform& files, const WallpaperRequest& request);

// Plasma 6.5 and later: the package with both image folders, no timers (for
// a scene, each screen's package of its part); before, the timers, each
// setting a package of the mode due (or each screen's part of it).
Result<Prepared> prepare_plasma_day_night(Platform& files, const WallpaperRequest& request);
// Whether the Plasma installed here switches a package's images by the sun
// (plasmashell --version says 6.5 or later).
bool plasma_follows_the_sun();
// Plasma's check, and the timers' where this Plasma needs them.
void check_plasma_day_night(WallpaperDesktop& desktop);

template <const BackgroundSchema& schema>
Result<Prepared> prepare_timed_background(Platform& files, const WallpaperRequest& request) {
    return prepare_timed_background(schema, files, request);
}

template <OnePictureSetter one, RequestSetter per_monitor, RequestSetter spanning = nullptr>
Result<Prepared> prepare_by_sun_timers(Platform& files, const WallpaperRequest& request) {
    return prepare_by_sun_timers(one, per_monitor, spanning, files, request);
}

// A row's own check, if it has one, and then the timers' check.
template <InstalledCheck own>
void check_with_sun_timers(WallpaperDesktop& desktop) {
    if constexpr (own != nullptr) own(desktop);
    check_sun_timers(desktop);
}

}  // namespace kavio
