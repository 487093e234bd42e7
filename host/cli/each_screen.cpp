#include "cli/each_screen.hpp"

namespace kavio {
namespace {

// The sizes to draw: each monitor's own where the desktop gives each its
// picture, else the primary's; without --size screens, the one size asked.
Result<std::vector<PixelSize>> sizes_to_draw(const Options& options, const WallpaperDesktop& desktop,
                                             CommandLineHost& host, std::vector<Monitor>& monitors, std::ostream& out) {
    if (!options.size.screens) {
        if (!options.size.screen) return std::vector<PixelSize>{options.size.size};
        auto screen = host.screen_size();
        if (!screen) return Error{screen.error()};
        return std::vector<PixelSize>{*screen};
    }
    auto listed = host.monitors();
    if (!listed) return Error{listed.error()};
    if (listed->empty()) return Error{"a tela não informa nenhum monitor"};
    monitors = std::move(*listed);
    if (desktop.each_screen != EachScreen::none) return distinct_sizes(monitors);
    const PixelSize primary = monitor_size(primary_monitor(monitors));
    out << one_picture_note(desktop, primary) << "\n";
    return std::vector<PixelSize>{primary};
}

Result<ModeRenditions> draw_mode(const Catalogue& catalogue, const Picture& picture, std::span<const PixelSize> sizes,
                                 CommandLineHost& host) {
    ModeRenditions mode{picture_stem(catalogue, picture), {}};
    for (const PixelSize size : sizes) {
        auto png = host.render_png(picture, size);
        if (!png) return Error{png.error()};
        mode.renditions.push_back({size, rendition_file(mode.stem, size), std::move(*png)});
    }
    return mode;
}

}  // namespace

int list_screens(CommandLineHost& host, std::ostream& out, std::ostream& err) {
    auto monitors = host.monitors();
    if (!monitors) return platform_error(err, monitors.error());
    for (const Monitor& monitor : *monitors) {
        out << (monitor.name.empty() ? "-" : monitor.name) << "\t" << size_text(monitor_size(monitor)) << "\t"
            << monitor.x << "," << monitor.y << (monitor.primary ? "\tprincipal" : "") << "\n";
    }
    return kExitSuccess;
}

int set_each_screen(const Options& options, const Catalogue& catalogue, const ChosenPicture& chosen,
                    CommandLineHost& host, std::ostream& out, std::ostream& err) {
    const WallpaperDesktop desktop = host.wallpaper_desktop();
    const Picture twin = twin_picture(chosen.picture);
    if (options.follow_theme && !desktop.follows_theme) {
        return platform_error(err, follow_theme_refusal(desktop, picture_argument(catalogue, chosen.picture),
                                                        picture_argument(catalogue, twin)));
    }
    std::vector<Monitor> monitors;
    const auto sizes = sizes_to_draw(options, desktop, host, monitors, out);
    if (!sizes) return platform_error(err, sizes.error());
    for (const PixelSize size : *sizes) {
        if (auto fits = check_size(size); !fits) return input_error(err, "a tela: " + fits.error());
    }
    if (!chosen.drawn.empty()) out << "Desenhado: " << chosen.drawn << "\n" << std::flush;

    // In a pair the light mode is the picture shown by day.
    const Picture& shown = options.follow_theme && !chosen.picture.inverted ? twin : chosen.picture;
    auto drawn = draw_mode(catalogue, shown, *sizes, host);
    if (!drawn) return platform_error(err, drawn.error());
    ScreenWallpaper wallpaper{std::move(monitors), std::move(*drawn), std::nullopt};
    if (options.follow_theme) {
        auto dark = draw_mode(catalogue, twin_picture(shown), *sizes, host);
        if (!dark) return platform_error(err, dark.error());
        wallpaper.dark = std::move(*dark);
    }

    // One picture for every monitor takes the window's own road.
    if (!wallpaper.dark && wallpaper.shown.renditions.size() == 1) {
        const Rendition& only = wallpaper.shown.renditions.front();
        auto set = host.set_wallpaper(only.png, only.file);
        if (!set) return wallpaper_error(err, set.error_kind(), set.error());
        out << "Papel de parede definido: " << *set << "\n";
        return kExitSuccess;
    }
    auto set = host.set_screen_wallpaper(wallpaper);
    if (!set) return wallpaper_error(err, set.error_kind(), set.error());
    for (const std::string& given : *set) out << "Papel de parede definido: " << given << "\n";
    return kExitSuccess;
}

}  // namespace kavio
