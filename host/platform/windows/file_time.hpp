// Instants as Windows counts them, FILETIME's 100 ns ticks from 1601 and
// SYSTEMTIME's calendar fields, to and from seconds since 1970.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/result.hpp"

namespace kavio {

// The whole seconds since 1970 of a FILETIME.
std::int64_t epoch_seconds_of(const FILETIME& file);

// The seconds since 1970 of a calendar time read as UTC; of a wall clock's
// reading, the seconds counted as if its zone were UTC.
std::int64_t epoch_seconds_of(const SYSTEMTIME& time);

// The calendar time in UTC of seconds since 1970.
SYSTEMTIME utc_time(std::int64_t epoch_seconds);

// An instant in the computer's time zone, with the daylight saving rule of
// its year in force (Wine has no ...Ex forms, which take a year's rules).
Result<SYSTEMTIME> local_time(std::int64_t epoch_seconds);

}  // namespace kavio
