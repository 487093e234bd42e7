// The shell's main window under Wine's null window driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>

#include "platform/windows/shell/main_window.hpp"
#include "platform/windows/shell/tests/null_window_driver.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace {

TEST(MainWindow, IsTitledKavioWithAClientAreaOf800By600AtItsDpi) {
    const NullWindowDriver null_driver;
    int resizes = 0;
    kavio::WindowEvents events;
    events.resized = [&resizes](const RECT&) { ++resizes; };
    auto window = kavio::MainWindow::create(std::move(events));
    ASSERT_TRUE(window) << window.error();
    const HWND handle = (*window)->handle();

    wchar_t title[32] = {};
    GetWindowTextW(handle, title, 32);
    EXPECT_EQ(std::wstring(title), L"KAVIO");
    const UINT dpi = GetDpiForWindow(handle);
    const RECT client = (*window)->client_area();
    EXPECT_EQ(client.right - client.left, MulDiv(800, dpi, 96));
    EXPECT_EQ(client.bottom - client.top, MulDiv(600, dpi, 96));
    EXPECT_GT(resizes, 0) << "the web view follows the client area";
}

TEST(MainWindow, DoubleClickOnADragRegionMaximizesAndRestores) {
    const NullWindowDriver null_driver;
    auto window = kavio::MainWindow::create({});
    ASSERT_TRUE(window) << window.error();
    const HWND handle = (*window)->handle();
    (*window)->show();
    kavio::WebView held;
    held.window = handle;

    kavio::drag_window(held, "toggle-maximize");
    EXPECT_TRUE(IsZoomed(handle));
    kavio::drag_window(held, "toggle-maximize");
    EXPECT_FALSE(IsZoomed(handle));
    kavio::drag_window(held, "resize");
    EXPECT_FALSE(IsZoomed(handle));
}

// Closing the window ends the loop, and so the program, with status 0.
TEST(MainWindow, ClosingItEndsTheMessageLoop) {
    const NullWindowDriver null_driver;
    auto window = kavio::MainWindow::create({});
    ASSERT_TRUE(window) << window.error();
    const HWND handle = (*window)->handle();
    (*window)->show();
    PostMessageW(handle, WM_CLOSE, 0, 0);
    kavio::run_message_loop();
    EXPECT_FALSE(IsWindow(handle));
}

}  // namespace
