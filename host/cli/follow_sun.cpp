#include "cli/follow_sun.hpp"

#include "cli/exit_report.hpp"
#include "cli/sun_place.hpp"
#include "cli/sun_report.hpp"

namespace kavio {
namespace {

std::string refusal(const WallpaperDesktop& desktop, std::string_view picture, std::string_view twin) {
    return "o desktop " + desktop.name +
           " não troca sozinho o papel de parede entre o dia e a noite; defina um só modo (--set " +
           std::string(picture) + " ou --set " + std::string(twin) + ")";
}

// The same picture, size and place again, never "random": what was drawn.
std::vector<std::string> rerun_arguments(const Options& options, const Catalogue& catalogue, const Picture& picture,
                                         const SunPlace& place) {
    std::vector<std::string> words{"--set", picture_argument(catalogue, picture), "--follow-sun"};
    // A scene across the monitors is drawn at their layout's size, which
    // --span finds again itself.
    if (options.span) {
        words.push_back("--span");
    } else if (options.size.screens) {
        words.insert(words.end(), {"--size", "screens"});
    } else if (options.size.screen) {
        words.insert(words.end(), {"--size", "screen"});
    } else {
        words.insert(words.end(), {"--size", size_text(options.size.size)});
    }
    // Written back in the program's own form, digits and signs only.
    if (!options.location.empty()) words.insert(words.end(), {"--location", location_text(place.place)});
    if (options.lock_screen) words.push_back("--lock-screen");
    return words;
}

// What today brings at the place, and how to stop following the sun.
std::string note(const SunDay& day, const SunPlace& place, LocalClock& clock) {
    const std::string where = place_text(place);
    const std::string stop = " Outro --set sem --follow-sun desfaz isso.";
    switch (day.light) {
        case SunDay::Light::polar_day: return "Hoje o sol não se põe em " + where + ": o modo claro o dia todo." + stop;
        case SunDay::Light::polar_night:
            return "Hoje o sol não nasce em " + where + ": o modo escuro o dia todo." + stop;
        case SunDay::Light::rises_and_sets: break;
    }
    return "Hoje o modo claro vai do nascer do sol, " + local_time(day.sunrise, clock) + ", ao pôr do sol, " +
           local_time(day.sunset, clock) + ", em " + where + "; o escuro, a noite toda." + stop;
}

}  // namespace

DayNightStart start_follow_sun(const Options& options, const Catalogue& catalogue, const ChosenPicture& chosen,
                               const WallpaperDesktop& desktop, CommandLineHost& host, std::ostream& err) {
    LocalClock& clock = host.clock();
    const auto today = find_sun_today(options.location, clock);
    if (!today) return {std::nullopt, input_error(err, today.error())};
    if (!desktop.can.timed_day_night) {
        if (desktop.missing.timed_day_night) return {std::nullopt, platform_error(err, desktop.lacking)};
        return {std::nullopt, platform_error(err, refusal(desktop, picture_argument(catalogue, chosen.picture),
                                                          picture_argument(catalogue, twin_picture(chosen.picture))))};
    }
    DayNightPlan plan{today->times.day, today->now, rerun_arguments(options, catalogue, chosen.picture, today->place)};
    std::string told = note(plan.today, today->place, clock);
    return {std::move(plan), kExitSuccess, std::move(told)};
}

}  // namespace kavio
