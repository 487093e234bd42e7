#include "wallpaper/sun_day.hpp"

namespace kavio {

bool light_due(const SunDay& day, std::int64_t now) {
    switch (day.light) {
        case SunDay::Light::polar_day: return true;
        case SunDay::Light::polar_night: return false;
        case SunDay::Light::rises_and_sets: break;
    }
    return day.sunrise <= now && now < day.sunset;
}

}  // namespace kavio
