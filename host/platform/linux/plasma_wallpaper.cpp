#include "platform/linux/plasma_wallpaper.hpp"

#include "core/json_text.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/session_bus_call.hpp"

namespace kavio {

void set_plasma_wallpaper(const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri) {
        wait->finish(Error{"o nome do arquivo não pode ser escrito como URI: " + path});
        return;
    }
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
    // Sent at once: from here on the shell may apply it whether or not it answers.
    wait->set_late(not_confirmed("o shell do Plasma", path));
    call_session_service("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
                         g_variant_new("(s)", script.c_str()), "(s)", wait->cancellable(),
                         [wait](const Result<GVariantHandle>& answered) {
                             if (answered) {
                                 wait->finish(ok());
                             } else {
                                 wait->finish(Error{"o shell do Plasma não está acessível: " + answered.error()});
                             }
                         });
}

}  // namespace kavio
