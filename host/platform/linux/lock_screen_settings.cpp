#include "platform/linux/lock_screen_settings.hpp"

#include "commands/set_wallpaper.hpp"
#include "platform/linux/background_settings.hpp"

namespace kavio {
namespace {

// The texts name it "as configurações de fundo do protetor de tela do MATE".
const BackgroundSchema kMateScreensaver{
    "protetor de tela do MATE", "org.mate.screensaver", {"picture-filename"}, false, nullptr};

}  // namespace

Result<Prepared> lock_screen_shows_desktop(Platform&, const WallpaperRequest&) {
    return Prepared{{}, [](const Wait& wait) { wait->finish(ok()); }};
}

Result<Prepared> prepare_mate_lock_screen(Platform& files, const WallpaperRequest& request) {
    auto written = write_renditions(files, request.shown);
    if (!written) return Error{written.error()};
    const std::string path = written->front().path;
    return Prepared{{path}, [path](const Wait& wait) {
                        set_background_files(kMateScreensaver, {{"picture-filename", path}}, wait);
                    }};
}

void check_mate_lock_screen(WallpaperDesktop& desktop) {
    // Whether settings are kept at all, the desktop's own check has asked.
    if (background_schema_has_key(kMateScreensaver, "picture-filename")) return;
    desktop.can.lock_screen = false;
    desktop.missing.lock_screen = true;
    add_lacking(desktop,
                "as configurações do protetor de tela do MATE (org.mate.screensaver) não estão disponíveis: o "
                "mate-screensaver não está instalado aqui");
}

}  // namespace kavio
