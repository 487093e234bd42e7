#include "platform/windows/shell/monitors.hpp"

#include <windows.h>

#include <shellscalingapi.h>
#include <shobjidl.h>

#include <string>

#include "platform/windows/shell/com_apartment.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {
namespace {

Monitor describe(HMONITOR handle, std::string name, const RECT& area) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const bool primary = GetMonitorInfoW(handle, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    UINT dpi_x = USER_DEFAULT_SCREEN_DPI, dpi_y = USER_DEFAULT_SCREEN_DPI;
    if (FAILED(GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) dpi_x = USER_DEFAULT_SCREEN_DPI;
    return {.name = std::move(name),
            .x = area.left,
            .y = area.top,
            .width = area.right - area.left,
            .height = area.bottom - area.top,
            .scale = static_cast<double>(dpi_x) / USER_DEFAULT_SCREEN_DPI,
            .primary = primary};
}

// Empty where the system has no wallpaper object. A monitor the object still
// remembers but that is not attached has no rectangle and is left out.
std::vector<Monitor> wallpaper_monitors() {
    const ComApartment apartment;
    ComPtr<IDesktopWallpaper> wallpaper;
    if (FAILED(CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_IDesktopWallpaper,
                                reinterpret_cast<void**>(wallpaper.put())))) {
        return {};
    }
    UINT count = 0;
    if (FAILED(wallpaper->GetMonitorDevicePathCount(&count))) return {};
    std::vector<Monitor> monitors;
    for (UINT i = 0; i < count; ++i) {
        wchar_t* raw_path = nullptr;
        if (FAILED(wallpaper->GetMonitorDevicePathAt(i, &raw_path))) continue;
        const CoTaskText path(raw_path);
        RECT area{};
        if (wallpaper->GetMonitorRECT(path.get(), &area) != S_OK || IsRectEmpty(&area)) continue;
        monitors.push_back(describe(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), to_wtf8(path.get()), area));
    }
    return monitors;
}

BOOL CALLBACK add_display_monitor(HMONITOR handle, HDC, LPRECT, LPARAM found) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(handle, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(found)->push_back(
            describe(handle, to_wtf8(info.szDevice), info.rcMonitor));
    }
    return TRUE;
}

std::vector<Monitor> display_monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &add_display_monitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace

Result<std::vector<Monitor>> list_monitors() {
    std::vector<Monitor> monitors = wallpaper_monitors();
    if (monitors.empty()) monitors = display_monitors();
    if (monitors.empty()) return Error{"o Windows não informou o monitor principal"};
    return monitors;
}

}  // namespace kavio
