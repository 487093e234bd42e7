// A picture following the sun on Windows, in the order that leaves nothing
// half planned: the tasks registered, then the mode due now shown; when it
// cannot be shown, the tasks are removed again.
#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "platform/windows/task_scheduler.hpp"

namespace kavio {

// `show_now` sets the mode due now, from pictures already written: for a
// scene across the monitors, its one picture of the layout's box, spanned,
// as the tasks set it again when their arguments carry --span.
Status follow_sun(ITaskService& service, std::span<const SunTask> tasks, const TaskAction& action,
                  const std::function<Status()>& show_now);

}  // namespace kavio
