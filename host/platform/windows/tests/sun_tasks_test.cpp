// The tasks planned for a day, their trigger times as the service reads
// them, and the command line a task runs, read back as the program reads its own.
#include "platform/windows/sun_tasks.hpp"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>

#include "platform/windows/command_line_quoting.hpp"
#include "platform/windows/file_time.hpp"
#include "platform/windows/wide_text.hpp"
#include "wallpaper/day_night_formats.hpp"

namespace kavio {
namespace {

// A day at São Paulo (UTC-3), 2027-01-03: midnight at 03:00Z, sunrise 08:17:20Z, sunset 21:59:40Z.
SunDay sao_paulo() {
    return {.light = SunDay::Light::rises_and_sets,
            .midnight = 1798945200,
            .next_midnight = 1799031600,
            .dawn = 1798962800,
            .sunrise = 1798964240,
            .sunset = 1799013580,
            .dusk = 1799015020};
}

constexpr std::wstring_view kNewDay = L"2027-01-04T00:05:00";
constexpr std::int64_t kHour = 3600;

TEST(SunTasks, PlansWhatIsStillToComeAndTheNextDayAlways) {
    const SunDay day = sao_paulo();
    SunDay polar_day = day;
    polar_day.light = SunDay::Light::polar_day;
    SunDay polar_night = day;
    polar_night.light = SunDay::Light::polar_night;
    const SunTask new_day{kNewDayTask, TaskTrigger::daily, std::wstring(kNewDay)};
    const SunTask sunrise{kSunriseTask, TaskTrigger::once, L"2027-01-03T08:17:20Z"};
    const SunTask sunset{kSunsetTask, TaskTrigger::once, L"2027-01-03T21:59:40Z"};
    const SunTask no_sunrise{kSunriseTask, TaskTrigger::none, {}};
    const SunTask no_sunset{kSunsetTask, TaskTrigger::none, {}};
    struct Case {
        const char* when;
        SunDay today;
        std::int64_t now;
        bool light;
        std::vector<SunTask> tasks;
    };
    const Case cases[] = {
        {"night before sunrise", day, day.midnight + kHour, false, {sunrise, sunset, new_day}},
        {"at sunrise (its own task's run)", day, day.sunrise, true, {no_sunrise, sunset, new_day}},
        {"noon", day, day.midnight + 12 * kHour, true, {no_sunrise, sunset, new_day}},
        {"at sunset (its own task's run)", day, day.sunset, false, {no_sunrise, no_sunset, new_day}},
        {"23:59", day, day.next_midnight - 60, false, {no_sunrise, no_sunset, new_day}},
        {"polar day at 03:00", polar_day, day.midnight + 3 * kHour, true, {no_sunrise, no_sunset, new_day}},
        {"polar night at noon", polar_night, day.midnight + 12 * kHour, false, {no_sunrise, no_sunset, new_day}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(light_due(c.today, c.now), c.light) << c.when;
        EXPECT_EQ(sun_tasks(c.today, c.now, kNewDay), c.tasks) << c.when;
    }
}

TEST(SunTasks, WritesBoundariesInUtcAndLocalForms) {
    EXPECT_EQ(utc_boundary(0), L"1970-01-01T00:00:00Z");
    EXPECT_EQ(utc_boundary(1798964240), L"2027-01-03T08:17:20Z");
    EXPECT_EQ(utc_boundary(1835481599), L"2028-02-29T23:59:59Z");  // a leap day's last second
    SYSTEMTIME local{};
    local.wYear = 2027;
    local.wMonth = 1;
    local.wDay = 4;
    local.wMinute = 5;
    EXPECT_EQ(local_boundary(local), L"2027-01-04T00:05:00");
    // The computer's own zone: whatever it is, an instant comes back as a valid local time.
    auto here = local_time(1798964240);
    ASSERT_TRUE(here) << here.error();
    EXPECT_EQ(here->wYear, 2027);
    EXPECT_EQ(here->wMonth, 1);
}

// Each word as the program reads it back from the command line a task runs.
TEST(CommandLineQuoting, EveryWordComesBackWhole) {
    const std::vector<std::wstring> words = {
        L"--set",
        L"hills-fire",
        L"",
        L"two words",
        L"tab\there",
        L"say \"hi\"",
        L"\"",
        L"C:\\Program Files\\KAVIO\\",  // a trailing backslash before the closing quote
        L"\\\\server\\share",
        L"a\\\\\"b",  // backslashes before a quote
        L"a\\b c\\\\",
        L"São Paulo café",
        L"-23.55,-46.63",
    };
    const std::wstring line = L"kavio.exe " + joined_arguments(words);
    int count = 0;
    wchar_t** read = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(read, nullptr);
    std::vector<std::wstring> back(read + 1, read + count);
    LocalFree(read);
    EXPECT_EQ(back, words) << to_utf8(line);
    EXPECT_EQ(quoted_argument(L"--follow-sun"), L"--follow-sun");
    EXPECT_EQ(quoted_argument(L"C:\\a b\\"), L"\"C:\\a b\\\\\"");
    EXPECT_EQ(quoted_argument(L"a\\\"b"), L"\"a\\\\\\\"b\"");
}

class TaskActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / L"kavio-task-action";
        std::filesystem::create_directories(folder_);
        for (const wchar_t* name : {L"kavio.exe", L"kavio.com"}) std::ofstream(folder_ / name) << "MZ";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(TaskActionTest, RunsTheWindowedTwinWithTheArgumentsQuoted) {
    const std::vector<std::string> rerun = {"--set", "hills-fire", "--follow-sun", "--location", "-23.5,-46.6"};
    for (const wchar_t* started : {L"kavio.com", L"KAVIO.COM", L"kavio.exe"}) {
        auto action = task_action((folder_ / started).wstring(), rerun);
        ASSERT_TRUE(action) << action.error();
        EXPECT_EQ(std::filesystem::path(action->program).filename(),
                  started == std::wstring_view(L"KAVIO.COM") ? L"KAVIO.exe" : L"kavio.exe");
        EXPECT_EQ(action->arguments, L"--set hills-fire --follow-sun --location -23.5,-46.6");
    }
}

TEST_F(TaskActionTest, RefusesWhatTheServiceWouldRunChanged) {
    // No windowed program beside the console one.
    std::filesystem::remove(folder_ / L"kavio.exe");
    EXPECT_FALSE(task_action((folder_ / L"kavio.com").wstring(), std::vector<std::string>{}));
    // A % the service would expand, in the path or an argument.
    const std::filesystem::path odd = folder_ / L"100%cpu%";
    std::filesystem::create_directories(odd);
    std::ofstream(odd / L"kavio.exe") << "MZ";
    auto in_path = task_action((odd / L"kavio.exe").wstring(), std::vector<std::string>{});
    ASSERT_FALSE(in_path);
    EXPECT_NE(in_path.error().find('%'), std::string::npos) << in_path.error();
    std::ofstream(folder_ / L"kavio.exe") << "MZ";
    const std::vector<std::string> expanded = {"--set", "%USERPROFILE%"};
    EXPECT_FALSE(task_action((folder_ / L"kavio.exe").wstring(), expanded));
}

}  // namespace
}  // namespace kavio
