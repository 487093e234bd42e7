#include "cli/sun_place.hpp"

#include <charconv>
#include <cmath>
#include <utility>

namespace kavio {
namespace {

constexpr std::string_view kLocationHint = "dê o lugar com --location LAT,LON (como -23.55,-46.63)";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A decimal number as a person types one: a sign, digits and at most one
// point, read the same whatever the locale.
std::optional<double> decimal(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    int digits = 0, points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return sign * value;
}

std::string degrees_text(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) break;
    }
    return text == "-0" ? "0" : text;
}

// DD… (`degree_digits` of them), then minutes and maybe seconds, two digits
// each, after a sign: in degrees.
std::optional<double> sexagesimal(std::string_view text, std::size_t degree_digits) {
    if (text.size() != 1 + degree_digits + 2 && text.size() != 1 + degree_digits + 4) return std::nullopt;
    if (text.front() != '+' && text.front() != '-') return std::nullopt;
    const double sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
    double value = 0, unit = 1;
    for (std::size_t start = 0, width = degree_digits; start < text.size(); start += width, width = 2, unit *= 60) {
        int part = 0;
        const char* first = text.data() + start;
        const auto [end, error] = std::from_chars(first, first + width, part);
        if (error != std::errc{} || end != first + width || (start > 0 && part >= 60)) return std::nullopt;
        value += part / unit;
    }
    return sign * value;
}

// Calls `line` with each line of `text` (a "\r" before its end left out)
// while it returns true.
template <typename Line>
void each_line(std::string_view text, Line line) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view one = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (one.ends_with('\r')) one.remove_suffix(1);
        if (!line(one)) return;
    }
}

}  // namespace

Result<Place> read_location(std::string_view text) {
    const std::size_t comma = text.find(',');
    const auto malformed = [text] {
        return Error{"--location precisa de LAT,LON em graus decimais, a latitude antes (como -23.55,-46.63), não \"" +
                     std::string(text) + "\""};
    };
    if (comma == std::string_view::npos) return malformed();
    const auto latitude = decimal(trimmed(text.substr(0, comma)));
    const auto longitude = decimal(trimmed(text.substr(comma + 1)));
    if (!latitude || !longitude) return malformed();
    if (std::abs(*latitude) > 90) {
        return Error{"a latitude de --location vai de -90 a 90 (o sul negativo), não " + degrees_text(*latitude)};
    }
    if (std::abs(*longitude) > 180) {
        return Error{"a longitude de --location vai de -180 a 180 (o oeste negativo), não " + degrees_text(*longitude)};
    }
    return Place{*latitude, *longitude};
}

std::string location_text(Place place) { return degrees_text(place.latitude) + "," + degrees_text(place.longitude); }

std::optional<Place> read_iso6709(std::string_view text) {
    const std::size_t split = text.find_first_of("+-", 1);
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view latitude_text = text.substr(0, split), longitude_text = text.substr(split);
    // Both to the same precision: the longitude has one degree digit more.
    if (longitude_text.size() != latitude_text.size() + 1) return std::nullopt;
    const auto latitude = sexagesimal(latitude_text, 2);
    const auto longitude = sexagesimal(longitude_text, 3);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
    return Place{*latitude, *longitude};
}

std::optional<Place> zone_place(std::string_view tables, std::string_view zone) {
    const auto listed = [tables](std::string_view name) -> std::optional<Place> {
        std::optional<Place> place;
        each_line(tables, [&](std::string_view line) {
            if (line.empty() || line.front() == '#' || line.starts_with("L ")) return true;
            const std::size_t first = line.find('\t');
            const std::size_t second = line.find('\t', first + 1);
            if (first == std::string_view::npos || second == std::string_view::npos) return true;
            if (line.substr(second + 1, line.find('\t', second + 1) - second - 1) != name) return true;
            place = read_iso6709(line.substr(first + 1, second - first - 1));
            return false;
        });
        return place;
    };
    if (auto place = listed(zone)) return place;
    // A link leads to a zone of the tables: one step, never a chain.
    std::string_view target;
    each_line(tables, [&](std::string_view line) {
        const std::size_t blank = line.find(' ', 2);
        if (!line.starts_with("L ") || blank == std::string_view::npos || line.substr(blank + 1) != zone) return true;
        target = line.substr(2, blank - 2);
        return false;
    });
    return target.empty() ? std::nullopt : listed(target);
}

std::string zone_from_path(std::string_view path) {
    if (path.starts_with(':')) path.remove_prefix(1);
    if (const std::size_t folder = path.rfind("zoneinfo/"); folder != std::string_view::npos) {
        path.remove_prefix(folder + 9);
    }
    for (const std::string_view variant : {"posix/", "right/"}) {
        if (path.starts_with(variant)) path.remove_prefix(variant.size());
    }
    return std::string(path);
}

Result<SunPlace> find_sun_place(std::string_view location, LocalClock& clock) {
    if (!location.empty()) {
        auto place = read_location(location);
        if (!place) return Error{place.error()};
        return SunPlace{*place, ""};
    }
    const std::string zone = clock.zone_name();
    if (zone.empty()) return Error{"o sistema não diz o seu fuso horário; " + std::string(kLocationHint)};
    const auto tables = clock.zone_tables();
    if (!tables) {
        return Error{"a tabela de fusos horários do sistema não pôde ser lida (" + tables.error() + "); " +
                     std::string(kLocationHint)};
    }
    const auto place = zone_place(*tables, zone);
    if (!place) {
        return Error{"o fuso horário " + zone + " não tem um lugar na tabela de fusos horários; " +
                     std::string(kLocationHint)};
    }
    return SunPlace{*place, zone};
}

Result<SunToday> find_sun_today(std::string_view location, LocalClock& clock) {
    auto place = find_sun_place(location, clock);
    if (!place) return Error{place.error()};
    const std::int64_t now = clock.now();
    const LocalDay today = clock.day_of(now);
    const SunTimes times = sun_times(place->place, today.midnight, today.next_midnight);
    return SunToday{std::move(*place), now, times};
}

}  // namespace kavio
