#include "platform/windows/file_time.hpp"

#include "platform/windows/win32_error.hpp"

namespace kavio {
namespace {

// FILETIME counts 100 ns from 1601; the epoch is 11 644 473 600 s later.
constexpr std::int64_t kEpochIn1601 = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

}  // namespace

std::int64_t epoch_seconds_of(const FILETIME& file) {
    const std::int64_t ticks = (std::int64_t{file.dwHighDateTime} << 32) | file.dwLowDateTime;
    return ticks / kTicksPerSecond - kEpochIn1601;
}

std::int64_t epoch_seconds_of(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return epoch_seconds_of(file);
}

SYSTEMTIME utc_time(std::int64_t epoch_seconds) {
    const auto ticks = static_cast<std::uint64_t>((epoch_seconds + kEpochIn1601) * kTicksPerSecond);
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME time{};
    FileTimeToSystemTime(&file, &time);
    return time;
}

Result<SYSTEMTIME> local_time(std::int64_t epoch_seconds) {
    const SYSTEMTIME utc = utc_time(epoch_seconds);
    SYSTEMTIME local{};
    // No zone given is the computer's current one.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return Error{last_win32_error_text()};
    return local;
}

}  // namespace kavio
