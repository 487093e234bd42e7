#include "platform/windows/sun_tasks.hpp"

#include <cwchar>

#include "platform/windows/command_line_quoting.hpp"
#include "platform/windows/file_time.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

std::wstring boundary(const SYSTEMTIME& time, std::wstring_view zone) {
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%04u-%02u-%02uT%02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond);
    return std::wstring(text) + std::wstring(zone);
}

SunTask once_if_to_come(std::wstring_view name, const SunDay& today, std::int64_t at, std::int64_t now) {
    if (today.light != SunDay::Light::rises_and_sets || at <= now) return {name, TaskTrigger::none, {}};
    return {name, TaskTrigger::once, utc_boundary(at)};
}

bool ends_with_com(std::wstring_view path) {
    constexpr std::wstring_view suffix = L".com";
    return path.size() >= suffix.size() &&
           CompareStringOrdinal(path.data() + path.size() - suffix.size(), static_cast<int>(suffix.size()),
                                suffix.data(), static_cast<int>(suffix.size()), TRUE) == CSTR_EQUAL;
}

Status plain_for_the_service(std::wstring_view text, std::string_view what) {
    if (text.find(L'%') == std::wstring_view::npos) return ok();
    return Error{std::string(what) + " tem um %, que o Agendador de Tarefas do Windows leria como uma variável de " +
                 "ambiente: " + to_utf8(text)};
}

}  // namespace

std::vector<SunTask> sun_tasks(const SunDay& today, std::int64_t now, std::wstring_view new_day_start) {
    return {once_if_to_come(kSunriseTask, today, today.sunrise, now),
            once_if_to_come(kSunsetTask, today, today.sunset, now),
            {kNewDayTask, TaskTrigger::daily, std::wstring(new_day_start)}};
}

std::wstring utc_boundary(std::int64_t epoch_seconds) { return boundary(utc_time(epoch_seconds), L"Z"); }

std::wstring local_boundary(const SYSTEMTIME& local) { return boundary(local, L""); }

Result<TaskAction> task_action(std::wstring_view program, std::span<const std::string> arguments) {
    std::wstring windowed(program);
    if (ends_with_com(windowed)) windowed.replace(windowed.size() - 3, 3, L"exe");
    const DWORD attributes = GetFileAttributesW(windowed.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Error{"o programa que as tarefas agendadas abririam não está lá: " + to_utf8(windowed)};
    }
    if (auto plain = plain_for_the_service(windowed, "o caminho do KAVIO"); !plain) return Error{plain.error()};
    std::vector<std::wstring> wide;
    wide.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        wide.push_back(to_utf16(argument));
        if (auto plain = plain_for_the_service(wide.back(), "o argumento"); !plain) return Error{plain.error()};
    }
    return TaskAction{std::move(windowed), joined_arguments(wide)};
}

}  // namespace kavio
