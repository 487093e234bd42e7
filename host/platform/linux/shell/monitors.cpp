#include "platform/linux/shell/monitors.hpp"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <X11/extensions/Xrandr.h>

#include <string>

#include "core/unique_handle.hpp"

namespace kavio {
namespace {

using ScreenResources = UniqueHandle<XRRScreenResources*, XRRFreeScreenResources>;
using OutputInfo = UniqueHandle<XRROutputInfo*, XRRFreeOutputInfo>;

// The name RandR gives the monitor's (first) output, empty when there is none.
std::string connector_name(GdkDisplay* display, GdkMonitor* monitor) {
    if (!GDK_IS_X11_DISPLAY(display) || !GDK_IS_X11_MONITOR(monitor)) return {};
    const RROutput output = gdk_x11_monitor_get_output(monitor);
    if (output == None) return {};
    Display* x = gdk_x11_display_get_xdisplay(display);
    // An output gone since GDK listed it is an X error, not a reason to stop.
    gdk_x11_display_error_trap_push(display);
    const ScreenResources resources(XRRGetScreenResourcesCurrent(x, DefaultRootWindow(x)));
    const OutputInfo info(resources ? XRRGetOutputInfo(x, resources.get(), output) : nullptr);
    gdk_x11_display_error_trap_pop_ignored(display);
    return info ? std::string(info->name, static_cast<std::size_t>(info->nameLen)) : std::string();
}

std::string monitor_name(GdkDisplay* display, GdkMonitor* monitor) {
    std::string name = connector_name(display, monitor);
    if (name.empty()) {
        const char* model = gdk_monitor_get_model(monitor);
        if (model) name = model;
    }
    return name;
}

}  // namespace

Result<std::vector<Monitor>> list_monitors() {
    GdkDisplay* display = gdk_display_get_default();
    const int count = display ? gdk_display_get_n_monitors(display) : 0;
    if (count == 0) return Error{"a tela não informa nenhum monitor"};
    // Null where the system names no primary monitor; GDK's X11 backend then
    // names its first (Xvfb has no primary output).
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    std::vector<Monitor> monitors;
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle area{};
        gdk_monitor_get_geometry(monitor, &area);
        // GDK measures in logical pixels; a wallpaper covers physical ones.
        const int scale = gdk_monitor_get_scale_factor(monitor);
        monitors.push_back({.name = monitor_name(display, monitor),
                            .x = area.x * scale,
                            .y = area.y * scale,
                            .width = area.width * scale,
                            .height = area.height * scale,
                            .scale = static_cast<double>(scale),
                            .primary = monitor == primary});
    }
    return monitors;
}

}  // namespace kavio
