// Where the sun is followed: --location as a person types it, the zone
// tables' ISO 6709 coordinates, and the time zone's name from TZ or a link.
#include "cli/sun_place.hpp"

#include <gtest/gtest.h>

#include "cli/tests/fake_clock.hpp"

namespace kavio {
namespace {

TEST(SunPlace, LocationIsDecimalDegreesLatitudeFirstWithinRange) {
    const struct {
        const char* text;
        Place place;
    } good[] = {
        {"-23.55,-46.63", {-23.55, -46.63}},
        {"+59.9139, 10.7522", {59.9139, 10.7522}},
        {"90,-180", {90, -180}},
        {"-90,180", {-90, 180}},
        {"0,0", {0, 0}},
        {".5,7.", {0.5, 7}},
    };
    for (const auto& c : good) {
        const auto place = read_location(c.text);
        ASSERT_TRUE(place) << c.text << ": " << place.error();
        EXPECT_EQ(*place, c.place) << c.text;
    }
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"-23.55", "--location precisa de LAT,LON em graus decimais"},
        {"-23,55,-46,63", "--location precisa de LAT,LON"},
        {"23°33'S,46°38'W", "--location precisa de LAT,LON"},
        {"nan,0", "--location precisa de LAT,LON"},
        {"inf,0", "--location precisa de LAT,LON"},
        {"1e1,0", "--location precisa de LAT,LON"},
        {",", "--location precisa de LAT,LON"},
        {"--5,0", "--location precisa de LAT,LON"},
        {"90.0001,0", "a latitude de --location vai de -90 a 90 (o sul negativo), não 90.0001"},
        {"-91,0", "a latitude de --location vai de -90 a 90 (o sul negativo), não -91"},
        {"0,180.5", "a longitude de --location vai de -180 a 180 (o oeste negativo), não 180.5"},
    };
    for (const auto& c : bad) {
        const auto place = read_location(c.text);
        ASSERT_FALSE(place) << c.text;
        EXPECT_EQ(place.error().rfind(c.error, 0), 0u) << place.error();
    }
}

TEST(SunPlace, LocationIsWrittenBackInDigitsAndSignsOnly) {
    EXPECT_EQ(location_text({-23.55, -46.6333333}), "-23.55,-46.6333");
    EXPECT_EQ(location_text({59.9, 10}), "59.9,10");
    EXPECT_EQ(location_text({-0.00001, 180}), "0,180");
}

TEST(SunPlace, Iso6709CoordinatesInEitherPrecision) {
    const struct {
        const char* text;
        std::optional<Place> place;
    } cases[] = {
        {"+5955+01045", Place{59 + 55 / 60.0, 10 + 45 / 60.0}},
        {"-2332-04637", Place{-(23 + 32 / 60.0), -(46 + 37 / 60.0)}},
        {"+690000+0185700", Place{69, 18 + 57 / 60.0}},
        {"-775010+1663600", Place{-(77 + 50 / 60.0 + 10 / 3600.0), 166 + 36 / 60.0}},
        {"+5955+010450", std::nullopt},  // the two at different precisions
        {"+5960+01045", std::nullopt},   // 60 minutes
        {"5955+01045", std::nullopt},    // no sign
        {"+9100+01045", std::nullopt},
        {"+5955", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto place = read_iso6709(c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.text;
        if (!place) continue;
        EXPECT_NEAR(place->latitude, c.place->latitude, 1e-9) << c.text;
        EXPECT_NEAR(place->longitude, c.place->longitude, 1e-9) << c.text;
    }
}

TEST(SunPlace, AZonesPlaceIsItsFirstLineInTheTables) {
    using test_support::kZoneTables;
    EXPECT_EQ(zone_place(kZoneTables, "Europe/Oslo"), (Place{59 + 55 / 60.0, 10 + 45 / 60.0}));
    EXPECT_EQ(zone_place(kZoneTables, "Europe/Berlin"), (Place{52.5, 13 + 22 / 60.0}));
    EXPECT_FALSE(zone_place(kZoneTables, "Europe"));
    EXPECT_FALSE(zone_place(kZoneTables, "UTC"));
    EXPECT_FALSE(zone_place(kZoneTables, "Brazil (southeast: GO, DF, MG, ES, RJ, SP, PR, SC, RS)"));
    // An old name is its link's target's; a zone listed itself keeps its own
    // place before its link to another, and links lead one step only.
    EXPECT_EQ(zone_place(kZoneTables, "America/Buenos_Aires"), (Place{-(34 + 36 / 60.0), -(58 + 27 / 60.0)}));
    EXPECT_EQ(zone_place(kZoneTables, "Europe/Oslo"), (Place{59 + 55 / 60.0, 10 + 45 / 60.0}));
    EXPECT_FALSE(zone_place(kZoneTables, "Etc/Loop"));
    EXPECT_FALSE(zone_place(kZoneTables, "L"));
    // Windows' line ends, and a zone read before a later line of the same name.
    EXPECT_EQ(zone_place("XX\t+0100+00200\tTest/Zone\r\nXX\t+0300+00400\tTest/Zone\r\n", "Test/Zone"), (Place{1, 2}));
}

TEST(SunPlace, TheZonesNameFromTzOrTheLinkToTheDatabase) {
    EXPECT_EQ(zone_from_path("America/Sao_Paulo"), "America/Sao_Paulo");
    EXPECT_EQ(zone_from_path(":Europe/Lisbon"), "Europe/Lisbon");
    EXPECT_EQ(zone_from_path("/usr/share/zoneinfo/Europe/Oslo"), "Europe/Oslo");
    EXPECT_EQ(zone_from_path("../usr/share/zoneinfo/posix/Arctic/Longyearbyen"), "Arctic/Longyearbyen");
    EXPECT_EQ(zone_from_path("/usr/share/zoneinfo/right/UTC"), "UTC");
    EXPECT_EQ(zone_from_path("EST5EDT"), "EST5EDT");
}

TEST(SunPlace, TheLocationGivenComesBeforeTheZones) {
    test_support::FakeClock clock;
    const auto zone = find_sun_place("", clock);
    ASSERT_TRUE(zone) << zone.error();
    EXPECT_EQ(zone->zone, "America/Sao_Paulo");
    EXPECT_EQ(zone->place, (Place{-(23 + 32 / 60.0), -(46 + 37 / 60.0)}));
    clock.zone = "Etc/GMT+3";
    const auto given = find_sun_place("38.72,-9.14", clock);
    ASSERT_TRUE(given) << given.error();
    EXPECT_EQ(given->zone, "");
    EXPECT_EQ(given->place, (Place{38.72, -9.14}));
}

TEST(SunPlace, TodayIsTheLocalDayThatHoldsNow) {
    test_support::FakeClock clock;
    // 23:59 in São Paulo, when UTC is already at the next day's 02:59.
    clock.instant = 1766372340;
    const auto today = find_sun_today("", clock);
    ASSERT_TRUE(today) << today.error();
    EXPECT_EQ(today->place.zone, "America/Sao_Paulo");
    EXPECT_EQ(today->now, clock.instant);
    EXPECT_EQ(today->times.day.midnight, 1766372340 + 60 - 86400);
    EXPECT_EQ(today->times.day.next_midnight, 1766372340 + 60);
    EXPECT_LT(today->times.day.sunrise, clock.instant);
    EXPECT_FALSE(find_sun_today("91,0", clock));
}

}  // namespace
}  // namespace kavio
