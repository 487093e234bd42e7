#include "platform/windows/shell/tests/fake_web_view/fake_tasks.hpp"

#include <windows.h>

#include <deque>
#include <map>
#include <memory>

#include "platform/windows/shell/tests/fake_web_view/fake_record.hpp"

namespace fake {
namespace {

constexpr UINT kRunTask = WM_APP + 1;
constexpr UINT kPollMilliseconds = 20;
constexpr DWORD kWaitBoundMilliseconds = 30000;

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

std::map<UINT_PTR, std::function<void()>>& timers() {
    static std::map<UINT_PTR, std::function<void()>> waiting;
    return waiting;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kRunTask) {
        if (queue().empty()) return 0;
        const std::function<void()> task = std::move(queue().front());
        queue().pop_front();
        task();
        return 0;
    }
    if (message == WM_TIMER) {
        KillTimer(window, wparam);
        const auto found = timers().find(wparam);
        if (found == timers().end()) return 0;
        const std::function<void()> task = std::move(found->second);
        timers().erase(found);
        task();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// A message-only window of the thread that first asked.
HWND task_window() {
    static const HWND window = [] {
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&procedure), &self);
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = &procedure;
        window_class.hInstance = self;
        window_class.lpszClassName = L"KavioFakeWebViewTasks";
        RegisterClassExW(&window_class);
        return CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
    }();
    return window;
}

void later(UINT milliseconds, std::function<void()> task) {
    static UINT_PTR last_id = 0;
    const UINT_PTR id = ++last_id;
    timers()[id] = std::move(task);
    SetTimer(task_window(), id, milliseconds, nullptr);
}

void poll(const std::shared_ptr<std::function<bool()>>& ready, std::string what, std::function<void()> then,
          DWORD deadline) {
    if ((*ready)()) return then();
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) {
        record({"timeout", what});
        return then();
    }
    later(kPollMilliseconds, [ready, what = std::move(what), then = std::move(then), deadline]() mutable {
        poll(ready, std::move(what), std::move(then), deadline);
    });
}

}  // namespace

void post(std::function<void()> task) {
    queue().push_back(std::move(task));
    PostMessageW(task_window(), kRunTask, 0, 0);
}

void when(std::function<bool()> ready, std::string what, std::function<void()> then) {
    poll(std::make_shared<std::function<bool()>>(std::move(ready)), std::move(what), std::move(then),
         GetTickCount() + kWaitBoundMilliseconds);
}

}  // namespace fake
