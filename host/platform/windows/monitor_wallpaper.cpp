#include "platform/windows/monitor_wallpaper.hpp"

#include "platform/windows/com_call_error.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

// COM hands out texts the caller frees with CoTaskMemFree.
class TaskText {
public:
    ~TaskText() { CoTaskMemFree(text_); }
    TaskText() = default;
    TaskText(const TaskText&) = delete;
    TaskText& operator=(const TaskText&) = delete;
    LPWSTR* put() { return &text_; }
    const wchar_t* get() const { return text_; }

private:
    LPWSTR text_ = nullptr;
};

}  // namespace

Result<DesktopWallpaper> create_desktop_wallpaper() {
    DesktopWallpaper wallpaper;
    const HRESULT created = CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_IDesktopWallpaper,
                                             reinterpret_cast<void**>(wallpaper.put()));
    if (FAILED(created)) return Error{"o Windows não ofereceu o papel de parede de cada monitor (IDesktopWallpaper)"};
    return wallpaper;
}

Result<std::vector<Monitor>> desktop_monitors() {
    Result<DesktopWallpaper> wallpaper = create_desktop_wallpaper();
    if (!wallpaper) return Error{wallpaper.error()};
    return wallpaper_monitors(*wallpaper->get());
}

Result<std::vector<Monitor>> wallpaper_monitors(IDesktopWallpaper& wallpaper) {
    UINT count = 0;
    if (const HRESULT result = wallpaper.GetMonitorDevicePathCount(&count); FAILED(result)) {
        return com_call_error("GetMonitorDevicePathCount", result);
    }
    std::vector<Monitor> monitors;
    for (UINT i = 0; i < count; ++i) {
        TaskText path;
        if (const HRESULT result = wallpaper.GetMonitorDevicePathAt(i, path.put()); FAILED(result)) {
            return com_call_error("GetMonitorDevicePathAt", result);
        }
        RECT area{};
        // A monitor known but not attached to the desktop answers S_FALSE, not S_OK.
        if (wallpaper.GetMonitorRECT(path.get(), &area) != S_OK) continue;
        monitors.push_back({.name = to_utf8(path.get()),
                            .x = area.left,
                            .y = area.top,
                            .width = area.right - area.left,
                            .height = area.bottom - area.top,
                            .scale = 1,
                            .primary = area.left == 0 && area.top == 0});
    }
    if (monitors.empty()) return Error{"o Windows não informou nenhum monitor"};
    return monitors;
}

Status set_monitor_wallpapers(IDesktopWallpaper& wallpaper, std::span<const MonitorFile> files) {
    for (const MonitorFile& file : files) {
        const std::wstring monitor = to_utf16(file.monitor);
        if (const HRESULT result = wallpaper.SetWallpaper(monitor.c_str(), file.path.c_str()); FAILED(result)) {
            return com_call_error("SetWallpaper", result);
        }
    }
    if (const HRESULT result = wallpaper.SetPosition(DWPOS_FILL); FAILED(result))
        return com_call_error("SetPosition", result);
    return ok();
}

}  // namespace kavio
