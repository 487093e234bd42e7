#include "platform/linux/plasma_wallpaper.hpp"

#include "core/json_text.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/session_bus_call.hpp"

namespace kavio {

Status set_plasma_wallpaper(const std::string& path) {
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri) return Error{"The file name cannot be written as a URI: " + path};
    // The address goes into the script as a quoted JSON string, so no file
    // name can change what the script does.
    const std::string script =
        "desktops().forEach((desktop) => {\n"
        "  desktop.wallpaperPlugin = 'org.kde.image';\n"
        "  desktop.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
        "  desktop.writeConfig('Image', " +
        json_quote(uri.get()) +
        ");\n"
        "});\n";
    auto answered = call_session_service("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
                                         g_variant_new("(s)", script.c_str()), "(s)");
    if (!answered) {
        return Error{"Could not set the wallpaper: the Plasma shell cannot be reached: " + answered.error()};
    }
    return ok();
}

}  // namespace kavio
