// The scheduled tasks that keep a picture following the sun on Windows: one
// at today's sunrise, one at today's sunset and a daily one after local
// midnight that plans the next day, each running the windowed kavio.exe with
// the arguments that set the picture again. Each run sets the mode due when
// it runs, so a task that starts late (the computer was asleep) is still right.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "wallpaper/sun_day.hpp"

namespace kavio {

// KAVIO's folder in the Task Scheduler, and its tasks' names there.
inline constexpr std::wstring_view kTaskFolderName = L"KAVIO";
inline constexpr std::wstring_view kSunriseTask = L"Nascer do sol";
inline constexpr std::wstring_view kSunsetTask = L"Pôr do sol";
inline constexpr std::wstring_view kNewDayTask = L"Novo dia";
inline constexpr std::array<std::wstring_view, 3> kSunTaskNames = {kSunriseTask, kSunsetTask, kNewDayTask};

// The daily task runs this long after local midnight, so that it plans the
// day that has begun.
inline constexpr std::int64_t kNewDayDelay = 300;  // five minutes

enum class TaskTrigger {
    none,   // a sunrise or sunset already past, or none today (polar day or night): the task waits unused
    once,   // at one instant
    daily,  // every day at one local time
};

struct SunTask {
    std::wstring_view name;
    TaskTrigger trigger = TaskTrigger::none;
    std::wstring start;  // the trigger's StartBoundary
    bool operator==(const SunTask&) const = default;
};

// The three tasks for `today` as planned at `now`. A time already past gets
// no trigger rather than one in the past, which the service would start at
// once (a task may start when a start was missed). `new_day_start` is the
// daily task's local time, tomorrow's (local_boundary of next midnight and
// the delay).
std::vector<SunTask> sun_tasks(const SunDay& today, std::int64_t now, std::wstring_view new_day_start);

// An instant as a StartBoundary in UTC ("2027-01-03T09:12:40Z"): it fires
// then whatever the computer's time zone is, or becomes.
std::wstring utc_boundary(std::int64_t epoch_seconds);

// A local time as a StartBoundary without an offset ("2027-01-04T00:05:00"):
// the service reads it in the computer's time zone and daylight saving, so a
// daily trigger keeps its hour on the clock across a change of either.
std::wstring local_boundary(const SYSTEMTIME& local);

// What every task runs: kavio.exe, never the console kavio.com (whose window
// would flash up at sunrise), and the arguments, quoted.
struct TaskAction {
    std::wstring program;
    std::wstring arguments;
};

// The action for the program at `program` (this process's own file):
// kavio.com's windowed twin beside it. The service reads % as the start of
// an environment variable with no way to write one plainly, so a path or an
// argument holding one is refused rather than run changed.
Result<TaskAction> task_action(std::wstring_view program, std::span<const std::string> arguments);

}  // namespace kavio
