#include "platform/windows/shell/failure_panel.hpp"

#include <string>
#include <utility>

#include "platform/windows/shell/page_background.hpp"
#include "platform/windows/win32_error.hpp"

namespace kavio {
namespace {

// The pages' text colour on their dark.
constexpr COLORREF kTextColour = RGB(0xf0, 0xf0, 0xf0);

// At 96 dpi; scaled for the window's monitor.
constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 32;
constexpr int kGap = 16;
constexpr int kMargin = 24;

Status register_class(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, kFailurePanelClass, &registered)) return ok();
    WNDCLASSEXW panel_class{};
    panel_class.cbSize = sizeof panel_class;
    panel_class.lpfnWndProc = procedure;
    panel_class.hInstance = instance;
    panel_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // Owned by the class from now on, as the main window's.
    panel_class.hbrBackground = CreateSolidBrush(kPageBackground);
    panel_class.lpszClassName = kFailurePanelClass;
    if (!RegisterClassExW(&panel_class)) {
        const std::string error = last_win32_error_text();
        DeleteObject(panel_class.hbrBackground);
        return Error{"cannot register the failure panel's class: " + error};
    }
    return ok();
}

// The system's message font at the window's dpi, `scale` percent of its size.
HFONT message_font(HWND window, int scale) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, GetDpiForWindow(window))) {
        return nullptr;
    }
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, scale, 100);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

int scaled(HWND window, int pixels) { return MulDiv(pixels, static_cast<int>(GetDpiForWindow(window)), 96); }

}  // namespace

Result<std::unique_ptr<FailurePanel>> FailurePanel::create(HWND parent, std::function<void()> retry) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (Status registered = register_class(instance, &FailurePanel::procedure); !registered) {
        return Error{registered.error()};
    }
    std::unique_ptr<FailurePanel> panel(new FailurePanel(std::move(retry)));
    RECT client{};
    GetClientRect(parent, &client);
    const HWND window = CreateWindowExW(0, kFailurePanelClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, client.right,
                                        client.bottom, parent, nullptr, instance, panel.get());
    if (!window) return Error{"cannot create the failure panel: " + last_win32_error_text()};
    panel->text_ = CreateWindowExW(0, L"STATIC", kFailureText, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 0, 0, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFailureTextId)), instance, nullptr);
    panel->button_ = CreateWindowExW(0, L"BUTTON", kRetryLabel, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                     0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRetryButtonId)),
                                     instance, nullptr);
    if (!panel->text_ || !panel->button_) return Error{"cannot create the failure panel: " + last_win32_error_text()};
    panel->text_font_ = message_font(window, 140);
    panel->button_font_ = message_font(window, 100);
    SendMessageW(panel->text_, WM_SETFONT, reinterpret_cast<WPARAM>(panel->text_font_), FALSE);
    SendMessageW(panel->button_, WM_SETFONT, reinterpret_cast<WPARAM>(panel->button_font_), FALSE);
    panel->lay_out();
    return panel;
}

FailurePanel::~FailurePanel() {
    // Its window goes with the main window; the fonts are ours.
    if (panel_) SetWindowLongPtrW(panel_, GWLP_USERDATA, 0);
    if (text_font_) DeleteObject(text_font_);
    if (button_font_) DeleteObject(button_font_);
}

void FailurePanel::show() {
    // Above the web view's own child windows.
    SetWindowPos(panel_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    focus();
}

void FailurePanel::hide() { ShowWindow(panel_, SW_HIDE); }

void FailurePanel::fit(const RECT& client) {
    SetWindowPos(panel_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void FailurePanel::focus() {
    if (shown()) SetFocus(button_);
}

void FailurePanel::lay_out() {
    RECT client{};
    GetClientRect(panel_, &client);
    const int width = client.right - client.left;
    const int middle = (client.bottom - client.top) / 2;
    TEXTMETRICW metrics{};
    const HDC context = GetDC(text_);
    const HGDIOBJ before = SelectObject(context, text_font_);
    GetTextMetricsW(context, &metrics);
    SelectObject(context, before);
    ReleaseDC(text_, context);
    // Two lines, should a narrow window wrap the text.
    const int text_height = 2 * (metrics.tmHeight + metrics.tmExternalLeading);
    const int margin = scaled(panel_, kMargin);
    const int button_width = scaled(panel_, kButtonWidth);
    MoveWindow(text_, margin, middle - text_height - scaled(panel_, kGap) / 2, width - 2 * margin, text_height, TRUE);
    MoveWindow(button_, (width - button_width) / 2, middle + scaled(panel_, kGap) / 2, button_width,
               scaled(panel_, kButtonHeight), TRUE);
}

LRESULT CALLBACK FailurePanel::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* panel = static_cast<FailurePanel*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        panel->panel_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    }
    auto* panel = reinterpret_cast<FailurePanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!panel) return DefWindowProcW(window, message, wparam, lparam);
    return panel->handle(window, message, wparam, lparam);
}

LRESULT FailurePanel::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE:
            if (text_ && button_) lay_out();
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto context = reinterpret_cast<HDC>(wparam);
            SetTextColor(context, kTextColour);
            SetBkColor(context, kPageBackground);
            return static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == kRetryButtonId && HIWORD(wparam) == BN_CLICKED && retry_) retry_();
            return 0;
        case WM_DESTROY:
            panel_ = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace kavio
