#include "cli/lock_screen.hpp"

#include "wallpaper/monitor_sizes.hpp"

namespace kavio {
namespace {

// The rendition a lock screen of one picture takes: the primary monitor's.
const Rendition& primary_rendition(const WallpaperRequest& request, const ModeRenditions& mode) {
    if (!request.monitors.empty()) {
        const PixelSize primary = drawn_size(primary_monitor(request.monitors));
        for (const Rendition& rendition : mode.renditions) {
            if (rendition.size == primary) return rendition;
        }
    }
    return mode.renditions.front();
}

}  // namespace

std::string lock_screen_refusal(const WallpaperDesktop& desktop) {
    return "o desktop " + desktop.name +
           " não tem uma configuração da imagem da tela de bloqueio que o KAVIO possa mudar; defina o papel de "
           "parede sem --lock-screen";
}

int set_lock_screen(const WallpaperRequest& desktop_request, bool light, const WallpaperDesktop& desktop,
                    CommandLineHost& host, std::ostream& out, std::ostream& err) {
    // In a pair the light mode is `shown`.
    const ModeRenditions& mode = desktop_request.dark && !light ? *desktop_request.dark : desktop_request.shown;
    WallpaperRequest request{.shown = {mode.stem, {primary_rendition(desktop_request, mode)}}, .lock_screen = true};
    auto set = host.set_wallpaper(request);
    if (!set) {
        const std::string_view outcome = set.error_kind() == ErrorKind::unconfirmed
                                             ? "a tela de bloqueio não foi confirmada: "
                                             : "não foi possível definir a tela de bloqueio: ";
        return platform_error(err, std::string(outcome) + set.error());
    }
    if (set->empty()) {
        out << "Tela de bloqueio: o desktop " << desktop.name
            << " mostra nela o próprio papel de parede; não há nada a definir.\n";
    }
    for (const std::string& given : *set) out << "Tela de bloqueio: " << given << "\n";
    return kExitSuccess;
}

}  // namespace kavio
