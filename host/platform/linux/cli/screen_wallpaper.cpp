#include "platform/linux/cli/screen_wallpaper.hpp"

#include <utility>

#include "cli/desktop_formats.hpp"
#include "commands/set_wallpaper.hpp"
#include "platform/linux/background_settings.hpp"
#include "platform/linux/plasma_wallpaper.hpp"
#include "platform/linux/xfce_backdrop.hpp"

namespace kavio {
namespace {

using Wait = std::shared_ptr<DesktopWait>;

std::span<const std::uint8_t> text_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What a background setting names for one mode: its one file, or an XML
// naming a file per size.
Result<std::string> background_picture(Platform& platform, const ModeRenditions& mode) {
    auto files = write_renditions(platform, mode);
    if (!files) return Error{files.error()};
    if (files->size() == 1) return files->front().path;
    return write_wallpaper_file(platform, text_bytes(background_xml(*files)), mode.stem + ".xml");
}

struct Applied {
    std::vector<std::string> given;          // what the desktop is pointed at
    std::function<void(const Wait&)> apply;  // pointing it there
};

Result<Applied> background_road(DesktopKind kind, Platform& platform, const ScreenWallpaper& wallpaper) {
    auto shown = background_picture(platform, wallpaper.shown);
    if (!shown) return Error{shown.error()};
    Applied applied{{*shown}, {}};
    if (kind == DesktopKind::gnome) {
        std::string dark = *shown;
        if (wallpaper.dark) {
            auto written = background_picture(platform, *wallpaper.dark);
            if (!written) return Error{written.error()};
            dark = *written;
            applied.given.push_back(dark);
        }
        applied.apply = [files = BackgroundFiles{{"picture-uri", *shown}, {"picture-uri-dark", dark}}](const Wait& w) {
            set_background_files(kGnomeBackground, files, w);
        };
    } else {
        const BackgroundSchema& schema = kind == DesktopKind::mate ? kMateBackground : kCinnamonBackground;
        applied.apply = [&schema, path = *shown](const Wait& w) { set_wallpaper_with_settings(schema, path, w); };
    }
    return applied;
}

Result<Applied> xfce_road(Platform& platform, const ScreenWallpaper& wallpaper) {
    auto files = write_renditions(platform, wallpaper.shown);
    if (!files) return Error{files.error()};
    Applied applied{{}, {}};
    for (const SizedFile& file : *files) applied.given.push_back(file.path);
    applied.apply = [files = *files, monitors = wallpaper.monitors, shown = applied.given.front()](const Wait& w) {
        set_xfce_backdrops(
            [files, monitors](const std::vector<std::string>& existing) {
                BackdropImages images;
                for (const auto& [property, monitor] : xfce_monitor_properties(existing, monitors)) {
                    images.emplace_back(property, file_for(files, monitors[monitor]));
                }
                return images;
            },
            shown, w);
    };
    return applied;
}

// The package folder in the wallpaper folder: metadata.json and an image per size and mode.
Result<Applied> plasma_road(Platform& platform, const ScreenWallpaper& wallpaper) {
    const auto cache = platform.temp_folder();
    if (!cache) return Error{cache.error()};
    const std::string package = platform.join(platform.join(*cache, "kavio"), wallpaper.shown.stem);
    // A dark folder only for a pair: a package of one mode shows it in both themes.
    for (const bool dark : {false, true}) {
        if (dark && !wallpaper.dark) break;
        const std::string folder = platform.join(package, dark ? "contents/images_dark" : "contents/images");
        if (auto made = platform.create_folders(folder); !made) return Error{made.error()};
    }
    if (auto done = platform.write_file(platform.join(package, "metadata.json"),
                                        text_bytes(plasma_package_metadata(wallpaper.shown.stem)));
        !done) {
        return Error{done.error()};
    }
    auto write_mode = [&](const ModeRenditions& mode, bool dark) -> Status {
        for (const Rendition& rendition : mode.renditions) {
            const std::string path = platform.join(package, plasma_package_image(rendition.size, dark));
            if (auto done = platform.write_file(path, rendition.png); !done) return done;
        }
        return ok();
    };
    if (auto done = write_mode(wallpaper.shown, false); !done) return Error{done.error()};
    if (wallpaper.dark) {
        if (auto done = write_mode(*wallpaper.dark, true); !done) return Error{done.error()};
    }
    return Applied{{package}, [package](const Wait& w) { set_plasma_wallpaper(package, w); }};
}

}  // namespace

std::shared_ptr<DesktopWait> set_screen_wallpaper(DesktopKind kind, Platform& platform,
                                                  const ScreenWallpaper& wallpaper, std::chrono::milliseconds bound,
                                                  ScreenWallpaperDone done) {
    Result<Applied> applied = Error{"este ambiente de trabalho mostra a mesma imagem em todos os monitores"};
    switch (kind) {
        case DesktopKind::gnome:
        case DesktopKind::mate:
        case DesktopKind::cinnamon: applied = background_road(kind, platform, wallpaper); break;
        case DesktopKind::xfce: applied = xfce_road(platform, wallpaper); break;
        case DesktopKind::plasma: applied = plasma_road(platform, wallpaper); break;
        default: break;
    }
    if (!applied) {
        done(Error{applied.error()});
        return nullptr;
    }
    std::vector<std::string> shown;
    for (const std::string& path : applied->given) shown.push_back(platform.display(path));
    auto wait = DesktopWait::start(bound, no_answer("o ambiente de trabalho", applied->given.front()),
                                   [done = std::move(done), shown](const Status& set) {
                                       if (set) {
                                           done(shown);
                                       } else {
                                           done(Error{set.error(), set.error_kind()});
                                       }
                                   });
    applied->apply(wait);
    if (wait->finished()) return nullptr;
    return wait;
}

}  // namespace kavio
