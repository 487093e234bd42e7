#include "wallpaper/sun_day.hpp"

#include <gtest/gtest.h>

namespace kavio {
namespace {

TEST(SunDay, TheLightModeIsDueFromSunriseToSunset) {
    const SunDay day{SunDay::Light::rises_and_sets, 0, 86'400, 20'000, 22'000, 60'000, 62'000};
    EXPECT_FALSE(light_due(day, 21'999));
    EXPECT_TRUE(light_due(day, 22'000));
    EXPECT_TRUE(light_due(day, 59'999));
    EXPECT_FALSE(light_due(day, 60'000));
    EXPECT_TRUE(light_due({SunDay::Light::polar_day}, 0));
    EXPECT_FALSE(light_due({SunDay::Light::polar_night}, 43'200));

    SunDay close{.midnight = 0, .next_midnight = 86400, .dawn = 100, .sunrise = 200, .sunset = 300, .dusk = 400};
    EXPECT_FALSE(light_due(close, 199));
    EXPECT_TRUE(light_due(close, 200));
    EXPECT_TRUE(light_due(close, 299));
    EXPECT_FALSE(light_due(close, 300));
    EXPECT_TRUE(light_due({.light = SunDay::Light::polar_day}, 5));
    EXPECT_FALSE(light_due({.light = SunDay::Light::polar_night}, 5));
}

}  // namespace
}  // namespace kavio
