#include "wallpaper/day_night_formats.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace kavio {
namespace {

const std::vector<SizedFile> kLight = {{{3440, 1440}, "/c/kavio-x-light-3440x1440.png"},
                                       {{1080, 1920}, "/c/R&D/kavio-x-light-1080x1920.png"}};
const std::vector<SizedFile> kDark = {{{3440, 1440}, "/c/kavio-x-3440x1440.png"},
                                      {{1080, 1920}, "/c/R&D/kavio-x-1080x1920.png"}};

// Each slide as "static D light|dark" or "fade D light>dark", the files of
// every slide checked to be all of one mode's sizes.
std::vector<std::string> slides(const std::string& xml) {
    static const std::regex kSlide(
        R"(<(static|transition type="overlay")>\s*<duration>(\d+)\.0</duration>([\s\S]*?)</(static|transition)>)");
    auto mode_of = [](const std::string& files) -> std::string {
        for (const auto* mode : {&kLight, &kDark}) {
            std::string expected;
            for (const SizedFile& file : *mode) {
                expected += "<size width=\"" + std::to_string(file.size.width) + "\" height=\"" +
                            std::to_string(file.size.height) + "\">" +
                            std::regex_replace(file.path, std::regex("&"), "&amp;") + "</size>";
            }
            if (std::regex_replace(files, std::regex(R"(\s+)"), "") ==
                std::regex_replace(expected, std::regex(R"(\s+)"), ""))
                return mode == &kLight ? "light" : "dark";
        }
        return "?(" + files + ")";
    };
    std::vector<std::string> found;
    for (std::sregex_iterator it(xml.begin(), xml.end(), kSlide), end; it != end; ++it) {
        const std::string body = (*it)[3];
        std::smatch part;
        if ((*it)[1] == "static") {
            std::regex_search(body, part, std::regex(R"(<file>([\s\S]*)</file>)"));
            found.push_back("static " + std::string((*it)[2]) + " " + mode_of(part[1]));
        } else {
            std::smatch to;
            std::regex_search(body, part, std::regex(R"(<from>([\s\S]*)</from>)"));
            std::regex_search(body, to, std::regex(R"(<to>([\s\S]*)</to>)"));
            found.push_back("fade " + std::string((*it)[2]) + " " + mode_of(part[1]) + ">" + mode_of(to[1]));
        }
    }
    return found;
}

std::vector<std::string> hours(int count, const char* mode) {
    return std::vector<std::string>(count, std::string("static 3600 ") + mode);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DayNightFormats, TimedXmlStartsAtMidnightAndGoesNightDawnDayDuskNightInSlicesOfAnHour) {
    constexpr std::int64_t m = 1'800'000'000;  // a midnight
    constexpr std::int64_t h = 3600;
    const SunDay day{SunDay::Light::rises_and_sets,
                     m,
                     m + 86'400,
                     m + 6 * h + 1200,
                     m + 6 * h + 2900,
                     m + 18 * h + 600,
                     m + 18 * h + 2400};
    const std::string xml = timed_background_xml({2027, 1, 3, 0, 0, 0}, day, kLight, kDark);
    EXPECT_EQ(xml.substr(0, xml.find("<static>")),
              "<background>\n  <starttime>\n    <year>2027</year>\n    <month>1</month>\n    <day>3</day>\n"
              "    <hour>0</hour>\n    <minute>0</minute>\n    <second>0</second>\n  </starttime>\n  ");
    using Slides = std::vector<std::string>;
    const Slides expected = hours(6, "dark") + Slides{"static 1200 dark", "fade 1700 dark>light"} + hours(11, "light") +
                            Slides{"static 1300 light", "fade 1800 light>dark"} + hours(5, "dark") +
                            Slides{"static 1200 dark"};
    EXPECT_EQ(slides(xml), expected) << xml;
}

TEST(DayNightFormats, TimedXmlCoversTheWholeCycleWhateverTheDay) {
    constexpr std::int64_t m = 1'800'000'000;
    constexpr std::int64_t h = 3600;
    const struct {
        const char* what;
        SunDay day;
        std::vector<std::string> slides;
    } cases[] = {
        {"a polar day: the light mode alone",
         {SunDay::Light::polar_day, m, m + 86'400, 0, 0, 0, 0},
         {"static 86400 light"}},
        {"a polar night: the dark mode alone",
         {SunDay::Light::polar_night, m, m + 86'400, 0, 0, 0, 0},
         {"static 86400 dark"}},
        // Civil twilight all night long (Oslo in June): the fades start and end at midnight.
        {"twilight through midnight",
         {SunDay::Light::rises_and_sets, m, m + 86'400, m - 600, m + 3 * h, m + 23 * h, m + 86'400 + 900},
         std::vector<std::string>{"fade 10800 dark>light"} + hours(20, "light") +
             std::vector<std::string>{"fade 3600 light>dark"}},
        // A day of 25 hours when the clocks go back: its last hour wraps onto the night it began with.
        {"a day of 25 hours",
         {SunDay::Light::rises_and_sets, m, m + 90'000, m + 7 * h, m + 7 * h + 1800, m + 17 * h, m + 17 * h + 1800},
         hours(7, "dark") + std::vector<std::string>{"fade 1800 dark>light", "static 3600 light"} + hours(8, "light") +
             std::vector<std::string>{"static 1800 light", "fade 1800 light>dark"} + hours(6, "dark") +
             std::vector<std::string>{"static 1800 dark"}},
    };
    for (const auto& c : cases) {
        const std::string xml = timed_background_xml({2027, 6, 21, 0, 0, 0}, c.day, kLight, kDark);
        const std::vector<std::string> found = slides(xml);
        EXPECT_EQ(found, c.slides) << c.what << "\n" << xml;
        long total = 0;
        for (const std::string& slide : found) total += std::stol(slide.substr(slide.find(' ') + 1));
        EXPECT_EQ(total, 86'400) << c.what;
    }
}

TEST(DayNightFormats, ExecStartArgumentsCannotAddWordsVariablesOrSpecifiers) {
    const std::pair<std::string, std::string> cases[] = {
        {"--set", R"("--set")"},
        {"/home/ana/My Apps/kavio", R"("/home/ana/My Apps/kavio")"},
        {R"(a"b\c)", R"("a\"b\\c")"},
        {"$HOME ${PATH} %h %%", R"("$$HOME $${PATH} %%h %%%%")"},
        {"two\nlines;\trm -rf ~", R"("two\x0alines;\x09rm -rf ~")"},
        {"café", R"("caf\xc3\xa9")"},
        {"", R"("")"},
    };
    for (const auto& [word, quoted] : cases) EXPECT_EQ(systemd_quoted(word), quoted) << word;
}

TEST(DayNightFormats, UnitsRunTheProgramOnceAtTheirCalendarAndCatchUp) {
    const std::vector<std::string> command = {"/usr/bin/kavio", "--set", "hills-fire", "--follow-sun"};
    const std::string service =
        "[Unit]\nDescription=KAVIO: o papel de parede claro de dia e escuro à noite\n"
        "After=graphical-session.target\nStartLimitIntervalSec=1h\nStartLimitBurst=6\n\n[Service]\nType=oneshot\n"
        "ExecStart=\"/usr/bin/kavio\" \"--set\" \"hills-fire\" \"--follow-sun\"\nRestart=on-failure\nRestartSec=30s\n";
    EXPECT_EQ(sun_service_unit(command, "ubuntu:GNOME"), service + "Environment=XDG_CURRENT_DESKTOP=ubuntu:GNOME\n");
    // A session name that could say more than a name is left to the session's own environment.
    EXPECT_EQ(sun_service_unit(command, "X\"; rm -rf ~"), service);
    EXPECT_EQ(sun_service_unit(command, ""), service);
    EXPECT_EQ(sun_timer_unit("ao nascer do sol", calendar_time({2027, 1, 3, 5, 7, 9})),
              "[Unit]\nDescription=KAVIO: ao nascer do sol\n\n[Timer]\nOnCalendar=2027-01-03 05:07:09\n"
              "Persistent=true\nAccuracySec=1s\nUnit=kavio-sun.service\n\n[Install]\nWantedBy=timers.target\n");
}

}  // namespace
}  // namespace kavio
