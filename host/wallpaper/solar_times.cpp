#include "wallpaper/solar_times.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kavio {
namespace {

constexpr double kDay = 86400;
constexpr double kSecondsPerDegree = 240;  // the sky turns 360° in a day
constexpr double kSunrise = -0.833;        // the disc's top at the horizon, refraction included
constexpr double kCivilTwilight = -6;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Where the sun is at an instant: its declination and the equation of time
// (apparent minus mean solar time), both in degrees.
struct SunPosition {
    double declination;
    double equation_of_time;
};

SunPosition sun_at(double instant) {
    const double julian_day = instant / kDay + 2440587.5;
    const double t = (julian_day - 2451545) / 36525;  // Julian centuries since J2000.0
    const double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
    const double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = radians(mean_anomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = radians(125.04 - 1934.136 * t);
    const double apparent_longitude = mean_longitude + centre - 0.00569 - 0.00478 * std::sin(omega);
    const double mean_obliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = radians(mean_obliquity + 0.00256 * std::cos(omega));
    const double declination = std::asin(std::sin(obliquity) * std::sin(radians(apparent_longitude)));
    const double y = std::pow(std::tan(obliquity / 2), 2);
    const double l0 = radians(mean_longitude);
    const double equation_of_time = y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                                    4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
                                    0.5 * y * y * std::sin(4 * l0) -
                                    1.25 * eccentricity * eccentricity * std::sin(2 * m);
    return {degrees(declination), degrees(equation_of_time)};
}

// How far the sun is from the meridian, in degrees, when it stands at
// `altitude`: nothing when it stays above it all day (below -1 in the
// cosine) or below it (above 1), told apart by `cosine`.
struct HourAngle {
    double cosine;
    std::optional<double> degrees;
};

HourAngle hour_angle(double latitude, double declination, double altitude) {
    const double lat = radians(latitude), dec = radians(declination);
    const double cosine = (std::sin(radians(altitude)) - std::sin(lat) * std::sin(dec)) /
                          (std::cos(lat) * std::cos(dec));
    if (cosine < -1 || cosine > 1) return {cosine, std::nullopt};
    return {cosine, kavio::degrees(std::acos(cosine))};
}

// The instant the sun crosses the meridian nearest `instant`, with the
// equation of time taken at `at`.
double transit_near(double instant, double longitude, double at) {
    const double solar = std::fmod(instant, kDay) + (longitude + sun_at(at).equation_of_time) * kSecondsPerDegree;
    const double from_noon = solar - kDay / 2;
    return instant - (from_noon - kDay * std::floor(from_noon / kDay + 0.5));
}

// When the sun passes `altitude` on the side `side` of noon (-1 rising, +1
// setting): each guess's declination and equation of time give the next.
std::optional<double> crossing(Place place, double noon, double altitude, int side) {
    double instant = noon;
    for (int round = 0; round < 4; ++round) {
        const HourAngle angle = hour_angle(place.latitude, sun_at(instant).declination, altitude);
        if (!angle.degrees) return round == 0 ? std::nullopt : std::optional<double>(instant);
        instant = transit_near(noon, place.longitude, instant) + side * *angle.degrees * kSecondsPerDegree;
    }
    return instant;
}

}  // namespace

SunTimes sun_times(Place place, std::int64_t midnight, std::int64_t next_midnight) {
    SunTimes times;
    SunDay& day = times.day;
    day.midnight = midnight;
    day.next_midnight = next_midnight;

    const double middle = (static_cast<double>(midnight) + static_cast<double>(next_midnight)) / 2;
    const double first = transit_near(middle, place.longitude, middle);
    const double noon = transit_near(middle, place.longitude, first);

    const HourAngle rise = hour_angle(place.latitude, sun_at(noon).declination, kSunrise);
    if (!rise.degrees) {
        day.light = rise.cosine < -1 ? SunDay::Light::polar_day : SunDay::Light::polar_night;
        return times;
    }
    const auto within_day = [&](double instant) {
        return std::clamp(static_cast<std::int64_t>(std::llround(instant)), midnight, next_midnight);
    };
    const double sunrise = crossing(place, noon, kSunrise, -1).value_or(noon);
    const double sunset = crossing(place, noon, kSunrise, 1).value_or(noon);
    const std::optional<double> dawn = crossing(place, noon, kCivilTwilight, -1);
    const std::optional<double> dusk = crossing(place, noon, kCivilTwilight, 1);
    times.twilight_all_night = !dawn || !dusk;
    day.sunrise = within_day(sunrise);
    day.sunset = within_day(sunset);
    day.dawn = std::min(day.sunrise, within_day(dawn.value_or(noon - kDay / 2)));
    day.dusk = std::max(day.sunset, within_day(dusk.value_or(noon + kDay / 2)));
    return times;
}

}  // namespace kavio
