// The monitors under Wine, which has no desktop wallpaper object
// (IDesktopWallpaper): every display monitor, by its display device.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/windows/shell/monitors.hpp"
#include "platform/windows/shell/tests/null_window_driver.hpp"

namespace {

TEST(Monitors, AreTheDisplayMonitorsWithThePrimaryAtTheOrigin) {
    const NullWindowDriver null_driver;
    const auto monitors = kavio::list_monitors();
    ASSERT_TRUE(monitors) << monitors.error();
    ASSERT_EQ(monitors->size(), 1u);
    const kavio::Monitor& monitor = monitors->front();
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary));
    EXPECT_EQ(monitor, (kavio::Monitor{.name = R"(\\.\DISPLAY1)",
                                       .x = primary.rcMonitor.left,
                                       .y = primary.rcMonitor.top,
                                       .width = primary.rcMonitor.right - primary.rcMonitor.left,
                                       .height = primary.rcMonitor.bottom - primary.rcMonitor.top,
                                       .scale = 1,
                                       .primary = true}));
}

}  // namespace
