#include "cli/sun_report.hpp"

#include "cli/exit_report.hpp"

namespace kavio {

std::string place_text(const SunPlace& place) {
    return place.zone.empty() ? location_text(place.place) + " (de --location)"
                              : "fuso horário " + place.zone + ", em " + location_text(place.place);
}

std::string local_time(std::int64_t instant, LocalClock& clock) {
    const std::int64_t local = instant + clock.utc_offset(instant) + 30;
    const std::int64_t minutes = ((local / 60) % 1440 + 1440) % 1440;
    const auto two = [](std::int64_t n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes / 60) + ":" + two(minutes % 60);
}

std::string sun_text(const SunPlace& place, const SunTimes& times, std::int64_t now, LocalClock& clock) {
    const SunDay& day = times.day;
    std::string text = "Lugar: " + place_text(place) + "\n";
    const std::string mode = light_due(day, now) ? "claro" : "escuro";
    if (day.light == SunDay::Light::polar_day) {
        return text + "Dia polar: o sol não se põe hoje.\nAgora: claro, o dia todo\n";
    }
    if (day.light == SunDay::Light::polar_night) {
        return text + "Noite polar: o sol não nasce hoje.\nAgora: escuro, o dia todo\n";
    }
    const std::string all_night = times.twilight_all_night ? " (o sol não desce 6° abaixo do horizonte: "
                                                             "crepúsculo a noite toda)"
                                                           : "";
    text += "Amanhecer: " + local_time(day.dawn, clock) + all_night + "\n";
    text += "Nascer do sol: " + local_time(day.sunrise, clock) + "\n";
    text += "Pôr do sol: " + local_time(day.sunset, clock) + "\n";
    // Civil twilight can end after midnight, in the next day's first hour.
    const bool past_midnight = !times.twilight_all_night && day.dusk == day.next_midnight;
    text += "Anoitecer: " + (past_midnight ? std::string("depois da meia-noite") : local_time(day.dusk, clock)) +
            all_night + "\n";
    return text + "Agora: " + mode + "\n";
}

int show_sun(const Options& options, CommandLineHost& host, std::ostream& out, std::ostream& err) {
    LocalClock& clock = host.clock();
    const auto today = find_sun_today(options.location, clock);
    if (!today) return input_error(err, today.error());
    out << sun_text(today->place, today->times, today->now, clock);
    return kExitSuccess;
}

}  // namespace kavio
