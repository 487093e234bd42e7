// Moving and maximizing the window that holds the view, as its title bar would.
#include "platform/windows/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

bool primary_button_down() {
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(primary) & 0x8000) != 0;
}

void begin_move(HWND window) {
    // The press reaches us a moment after it happened: once the button is up
    // it was a click, and a move started now would stick to the pointer.
    if (!primary_button_down()) return;
    POINT pointer{};
    GetCursorPos(&pointer);
    // The web view holds the capture of the press; the system's move loop needs it.
    ReleaseCapture();
    // Posted, not sent: the move loop is modal and must not run inside the web view's callback.
    PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pointer.x, pointer.y));
}

void toggle_maximize(HWND window) { ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE); }

}  // namespace

void drag_window(WebView& web_view, std::string_view action) {
    HWND window = web_view.window;
    if (!window) return;
    if (action == "move") begin_move(window);
    if (action == "toggle-maximize") toggle_maximize(window);
}

}  // namespace kavio
