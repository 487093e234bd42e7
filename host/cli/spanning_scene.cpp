#include "cli/spanning_scene.hpp"

#include <deque>

#include "cli/desktop_wallpaper.hpp"
#include "cli/follow_sun.hpp"
#include "cli/lock_screen.hpp"
#include "cli/wallpaper_names.hpp"
#include "wallpaper/layout_box.hpp"
#include "wallpaper/monitor_sizes.hpp"

namespace kavio {
namespace {

// What the person can ask instead where the scene cannot be had.
std::string each_monitor_instead(const WallpaperDesktop& desktop) {
    return desktop.can.picture_per_monitor ? "use --size screens, que dá a cada monitor a imagem no tamanho dele"
                                           : "use --size screens, que desenha a imagem no tamanho do monitor principal";
}

std::string no_scene_text(const WallpaperDesktop& desktop) {
    return "o desktop " + desktop.name + " não estende uma só imagem por vários monitores; " +
           each_monitor_instead(desktop);
}

std::string box_too_large_text(const WallpaperDesktop& desktop, PixelSize box) {
    return "os monitores juntos ocupam " + size_text(box) +
           ", fora do que uma só imagem pode ter (cada lado de 16 a 16384 pixels); " + each_monitor_instead(desktop);
}

Result<ModeRenditions> draw_at(const Catalogue& catalogue, const Picture& picture, PixelSize box, CommandLineHost& host,
                               std::deque<std::vector<std::uint8_t>>& pngs) {
    ModeRenditions mode{wallpaper_stem(catalogue, picture, true), {}};
    auto png = host.render_png(picture, box);
    if (!png) return Error{png.error()};
    pngs.push_back(std::move(*png));
    mode.renditions.push_back({box, rendition_file(mode.stem, box), pngs.back()});
    return mode;
}

}  // namespace

int set_spanning_scene(const Options& options, const Catalogue& catalogue, const ChosenPicture& chosen,
                       CommandLineHost& host, std::ostream& out, std::ostream& err) {
    const WallpaperDesktop desktop = host.wallpaper_desktop();
    auto listed = host.monitors();
    if (!listed) return platform_error(err, listed.error());
    if (listed->empty()) return platform_error(err, "a tela não informa nenhum monitor");
    if (listed->size() == 1) {
        out << "Há um só monitor: a paisagem é desenhada no tamanho dele.\n";
        Options own = options;
        own.span = false;
        own.size = SizeRequest{.screens = true};
        return set_desktop_wallpaper(own, catalogue, chosen, host, out, err);
    }
    if (!desktop.can.spanning_scene) {
        return platform_error(err, desktop.missing.spanning_scene ? desktop.lacking : no_scene_text(desktop));
    }
    if (auto refused = refusal_before_drawing(options, catalogue, chosen, desktop, err)) return *refused;
    // By the sun the desktop must both lay the scene and change it itself.
    DayNightStart day_night;
    if (options.follow_sun) {
        day_night = start_follow_sun(options, catalogue, chosen, desktop, host, err);
        if (!day_night.plan) return day_night.status;
    }
    const PixelSize box = layout_box(*listed).size();
    if (drawable_size(box) != box) return platform_error(err, box_too_large_text(desktop, box));
    out << "A paisagem atravessa os " << listed->size() << " monitores: desenhada uma vez em " << size_text(box)
        << ", o retângulo que eles ocupam juntos.\n";
    // Told before the drawing, so that a picture liked can be drawn again
    // even when setting it fails.
    if (!chosen.drawn.empty()) out << "Desenhado: " << chosen.drawn << "\n";
    out << std::flush;

    // In a pair or a day and night the light mode is the picture shown by day.
    const Picture& shown = both_modes(options) && !chosen.picture.inverted ? twin_picture(chosen.picture)
                                                                           : chosen.picture;
    std::deque<std::vector<std::uint8_t>> pngs;
    auto drawn = draw_at(catalogue, shown, box, host, pngs);
    if (!drawn) return platform_error(err, drawn.error());
    WallpaperRequest request{.monitors = std::move(*listed),
                             .shown = std::move(*drawn),
                             .day_night = std::move(day_night.plan),
                             .span = true};
    if (both_modes(options)) {
        auto dark = draw_at(catalogue, twin_picture(shown), box, host, pngs);
        if (!dark) return platform_error(err, dark.error());
        request.dark = std::move(*dark);
    }
    auto set = host.set_wallpaper(request);
    if (!set) return wallpaper_error(err, set.error_kind(), set.error());
    for (const std::string& given : *set) out << "Papel de parede definido: " << given << "\n";
    if (!day_night.note.empty()) out << day_night.note << "\n";
    if (!options.lock_screen) return kExitSuccess;

    // A lock screen shows one monitor, never the layout's seams: the
    // landscape whole at the primary monitor's size, in the mode named.
    const PixelSize primary = drawn_size(primary_monitor(request.monitors));
    auto locked = draw_at(catalogue, chosen.picture, primary, host, pngs);
    if (!locked) return platform_error(err, locked.error());
    const WallpaperRequest lock_request{.monitors = request.monitors, .shown = std::move(*locked)};
    return set_lock_screen(lock_request, true, desktop, host, out, err);
}

}  // namespace kavio
