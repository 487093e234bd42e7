#include "platform/windows/shell/main_window.hpp"

#include <memory>
#include <string>

#include "core/app_identity.hpp"
#include "platform/windows/shell/page_background.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_error.hpp"

namespace kavio {
namespace {

constexpr wchar_t kClassName[] = L"KavioMainWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
// The standard application-icon identifier of our resources.
constexpr WORD kIconId = 32512;
// Asks the window to run the next task of MainWindow::post.
constexpr UINT kRunPosted = WM_APP + 1;

Status register_class(HINSTANCE instance, WNDPROC procedure) {
    // Registered once a process: the class owns its brush from then on.
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, kClassName, &registered)) return ok();
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                         LR_DEFAULTCOLOR));
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // Dark, as the pages are, until the web view has painted.
    window_class.hbrBackground = CreateSolidBrush(kPageBackground);
    window_class.lpszClassName = kClassName;
    if (!RegisterClassExW(&window_class)) {
        const std::string error = last_win32_error_text();
        DeleteObject(window_class.hbrBackground);
        return Error{"cannot register the window class: " + error};
    }
    return ok();
}

// The outer size that gives the client area its size at the window's own dpi.
void fit_client_area(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    const auto scale = static_cast<int>(dpi);
    RECT frame{0, 0, MulDiv(kWindowWidth, scale, 96), MulDiv(kWindowHeight, scale, 96)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, dpi);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Result<std::unique_ptr<MainWindow>> MainWindow::create(WindowEvents events) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (Status registered = register_class(instance, &MainWindow::procedure); !registered) {
        return Error{registered.error()};
    }
    std::unique_ptr<MainWindow> main(new MainWindow(std::move(events)));
    const std::wstring title = to_utf16(kProductName);
    const HWND window = CreateWindowExW(0, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, main.get());
    if (!window) return Error{"cannot create the main window: " + last_win32_error_text()};
    fit_client_area(window);
    return main;
}

MainWindow::~MainWindow() { destroy(); }

RECT MainWindow::client_area() const {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    return client;
}

void MainWindow::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void MainWindow::close() { destroy(); }

void MainWindow::destroy() {
    if (!window_) return;
    // The view is closed first, while the window it sits in still exists.
    if (events_.closing) events_.closing();
    DestroyWindow(window_);
}

void MainWindow::post(std::function<void()> task) {
    if (!window_) return;
    posted_.push_back(std::move(task));
    PostMessageW(window_, kRunPosted, 0, 0);
}

void MainWindow::post_after(std::chrono::milliseconds delay, std::function<void()> task) {
    if (!window_) return;
    const UINT_PTR timer = ++last_timer_;
    timed_[timer] = std::move(task);
    SetTimer(window_, timer, static_cast<UINT>(delay.count()), nullptr);
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* main = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        main->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
    }
    auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!main) return DefWindowProcW(window, message, wparam, lparam);
    return main->handle(message, wparam, lparam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND window = window_;
    switch (message) {
        case WM_SIZE: {
            // A minimized window's view is hidden, so the runtime throttles its page.
            const bool shown = wparam != SIZE_MINIMIZED;
            if (events_.shown) events_.shown(shown);
            if (shown && events_.resized) events_.resized(client_area());
            return 0;
        }
        case WM_ACTIVATE: {
            const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
            // Keys go to the page again, as after a click into it.
            if (LOWORD(wparam) != WA_INACTIVE && events_.activated) events_.activated();
            return result;
        }
        case WM_MOVE:
        case WM_MOVING:
            if (events_.moved) events_.moved();
            return message == WM_MOVING ? TRUE : 0;
        case WM_DPICHANGED: {
            // The system's suggestion keeps the client area's size in inches on the new monitor.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE: destroy(); return 0;
        case kRunPosted: {
            if (posted_.empty()) return 0;
            const std::function<void()> task = std::move(posted_.front());
            posted_.pop_front();
            task();
            return 0;
        }
        case WM_TIMER: {
            KillTimer(window, wparam);
            const auto timed = timed_.find(wparam);
            if (timed == timed_.end()) return 0;
            const std::function<void()> task = std::move(timed->second);
            timed_.erase(timed);
            task();
            return 0;
        }
        case WM_DESTROY:
            window_ = nullptr;
            posted_.clear();
            timed_.clear();
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

void run_message_loop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void run_messages_until(const std::function<bool()>& done) {
    MSG message;
    while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace kavio
