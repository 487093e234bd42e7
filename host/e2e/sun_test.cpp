// kavio --sun run as a user runs it: the real program, the system's time zone
// database, TZ as the C library reads it, and the clock set by libfaketime
// (Debian's faketime) to a day the clocks change, a morning and an evening.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_run.hpp"

namespace kavio::e2e {
namespace {

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// `when` is local time in `tz`, as libfaketime reads it.
ProgramRun sun(const std::string& tz, const std::string& when, std::vector<std::string> more = {}) {
    std::vector<std::string> args{KAVIO_EXECUTABLE, "--sun"};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<std::string> env{"TZ=" + tz, "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL=C.UTF-8"};
    if (!when.empty()) env.insert(env.end(), {std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME=@" + when});
    return run_program(args, env);
}

class SunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFakeTime)) GTEST_SKIP() << kFakeTime << " is missing: bash scripts/deps.sh";
    }
};

TEST_F(SunTest, TodaysTimesAtTheZonesPlaceOnADayOfTwentyThreeHours) {
    // Lisbon's clocks go forward at 01:00 on 30 March 2025; its zone's place is
    // 38°43' N, 9°08' W. PyEphem 4.1.4 gives 06:57, 07:24, 19:58 and 20:25 for it.
    for (const auto& [tz, when, mode] : {std::tuple{"Europe/Lisbon", "2025-03-30 07:00:00", "escuro"},
                                         {"Europe/Lisbon", "2025-03-30 12:00:00", "claro"},
                                         {"/usr/share/zoneinfo/Europe/Lisbon", "2025-03-30 21:00:00", "escuro"}}) {
        const ProgramRun run = sun(tz, when);
        ASSERT_EQ(exit_status(run), 0) << run.err;
        EXPECT_EQ(run.out,
                  "Lugar: fuso horário Europe/Lisbon, em 38.7167,-9.1333\nAmanhecer: 06:57\nNascer do sol: 07:24\n"
                  "Pôr do sol: 19:58\nAnoitecer: 20:25\nAgora: " +
                      std::string(mode) + "\n")
            << when;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(SunTest, ACountrysZoneThatBecameALinkKeepsItsOwnPlace) {
    // Europe/Oslo is only in zone.tab now; zone1970.tab gives its rules to Berlin.
    const ProgramRun run = sun("Europe/Oslo", "2025-12-21 12:00:00");
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(run.out,
              "Lugar: fuso horário Europe/Oslo, em 59.9167,10.75\nAmanhecer: 08:21\nNascer do sol: 09:18\nPôr do sol: "
              "15:12\nAnoitecer: 16:10\nAgora: claro\n");
}

TEST_F(SunTest, TheLocationGivenIsUsedInTheZonesClock) {
    // Longyearbyen at the December solstice, in UTC: a polar night.
    const ProgramRun night = sun("UTC", "2025-12-21 12:00:00", {"--location", "78.22,15.65"});
    ASSERT_EQ(exit_status(night), 0) << night.err;
    EXPECT_EQ(night.out,
              "Lugar: 78.22,15.65 (de --location)\nNoite polar: o sol não nasce hoje.\nAgora: escuro, o dia todo\n");
    // São Paulo's sunrise, 05:17 at UTC-3, read in Lisbon's December clock, UTC+0.
    const ProgramRun far = sun("Europe/Lisbon", "2025-12-21 12:00:00", {"--location=-23.5475,-46.6361"});
    ASSERT_EQ(exit_status(far), 0) << far.err;
    EXPECT_NE(far.out.find("Nascer do sol: 08:17\n"), std::string::npos) << far.out;
}

TEST_F(SunTest, APlaceThatCannotBeReadIsStatusOneNamingLocation) {
    const struct {
        std::string tz;
        std::vector<std::string> more;
        std::string err;
    } cases[] = {
        {"UTC",
         {},
         "kavio: o fuso horário UTC não tem um lugar na tabela de fusos horários; dê o lugar com --location"},
        {"Etc/GMT+3", {}, "kavio: o fuso horário Etc/GMT+3 não tem um lugar"},
        {"Europe/Lisbon", {"--location", "38.7N,9.1W"}, "kavio: --location precisa de LAT,LON em graus decimais"},
        {"Europe/Lisbon", {"--location", "38.7,-190"}, "kavio: a longitude de --location vai de -180 a 180"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = sun(c.tz, "", c.more);
        EXPECT_EQ(exit_status(run), 1) << c.tz;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace kavio::e2e
