#include "platform/linux/linux_wallpaper_road.hpp"

#include <utility>

#include "commands/set_wallpaper.hpp"
#include "platform/linux/sun_timers.hpp"

namespace kavio {
namespace {

std::string not_text_folder(std::string_view folder, std::string_view desktop) {
    return "a pasta dos papéis de parede, " + std::string(folder) +
           ", tem um nome que não é UTF-8 válido, e o desktop " + std::string(desktop) +
           " só acha os arquivos de cada monitor por um nome em UTF-8; defina XDG_CACHE_HOME com uma pasta assim";
}

// The desktop's answer as what it was given, or why not.
std::function<void(Status)> answering(std::vector<std::string> shown, WallpaperDone done) {
    return [shown = std::move(shown), done = std::move(done)](const Status& set) {
        if (set) {
            done(shown);
        } else {
            done(Error{set.error(), set.error_kind()});
        }
    };
}

// A picture that does not follow the sun ends the timers of one that did,
// once it is shown; one that follows it and fails leaves none planned (one
// the desktop never confirmed may still show, and keeps them).
WallpaperDone ending_sun_timers(bool follows_sun, WallpaperDone done) {
    return [follows_sun, done = std::move(done)](Result<std::vector<std::string>> given) {
        if (follows_sun ? !given && given.error_kind() != ErrorKind::unconfirmed : bool(given)) remove_sun_timers();
        done(std::move(given));
    };
}

}  // namespace

LinuxWallpaperRoad::LinuxWallpaperRoad(Platform& files, std::string_view current_desktop, ParentWindow parent_window,
                                       ListMonitors list_monitors, WallpaperBounds bounds)
    : files_(files),
      session_(session_desktop(current_desktop)),
      parent_window_(std::move(parent_window)),
      list_monitors_(std::move(list_monitors)),
      bounds_(bounds) {}

LinuxWallpaperRoad::~LinuxWallpaperRoad() {
    for (const auto& waiting : waits_) {
        if (auto wait = waiting.lock()) wait->abandon();
    }
}

WallpaperDesktop LinuxWallpaperRoad::desktop() {
    WallpaperDesktop desktop{session_.name, abilities_of(*session_.row), {}, {}};
    if (session_.row->installed) session_.row->installed(desktop);
    if (session_.row->lock_screen_installed && desktop.can.lock_screen) session_.row->lock_screen_installed(desktop);
    if (session_.row->names_paths_as_text && desktop.can.picture_per_monitor) {
        const auto folder = wallpaper_folder(files_);
        if (folder && !g_utf8_validate(folder->c_str(), -1, nullptr)) {
            desktop.can.picture_per_monitor = false;
            desktop.missing.picture_per_monitor = true;
            add_lacking(desktop, not_text_folder(files_.display(*folder), desktop.name));
        }
    }
    return desktop;
}

Wait LinuxWallpaperRoad::start_wait(std::chrono::milliseconds bound, Error late, DesktopWait::Done done) {
    std::erase_if(waits_, [](const auto& wait) { return wait.expired(); });
    Wait wait = DesktopWait::start(bound, std::move(late), std::move(done));
    waits_.push_back(wait);
    return wait;
}

void LinuxWallpaperRoad::set(const WallpaperRequest& request, WallpaperDone done) {
    // The lock screen's request follows the desktop's, which has already
    // planned or removed the timers.
    if (request.lock_screen) {
        set_lock_screen(request, std::move(done));
        return;
    }
    done = ending_sun_timers(request.day_night.has_value(), std::move(done));
    if (!request.span && !request.dark && request.shown.renditions.size() == 1) {
        const Rendition& only = request.shown.renditions.front();
        auto written = write_wallpaper_file(files_, only.png, only.file);
        if (!written) {
            done(Error{written.error()});
            return;
        }
        set_one_picture(*written, request.monitors, answering({files_.display(*written)}, std::move(done)));
        return;
    }
    const DesktopRow& row = *session_.row;
    const RequestSetter setter = request.day_night ? row.timed_day_night
                                 : request.span    ? row.spanning_scene
                                 : request.dark    ? row.light_dark_pair
                                                   : row.picture_per_monitor;
    if (!setter) {
        done(Error{"o desktop " + session_.name +
                   (request.day_night ? " não troca o papel de parede com o sol"
                    : request.span    ? " não estende uma só imagem por vários monitores"
                    : request.dark    ? " não troca a imagem com o tema claro e o escuro"
                                      : " mostra a mesma imagem em todos os monitores")});
        return;
    }
    if (request.span && request.day_night && !row.spanning_scene) {
        done(Error{"o desktop " + session_.name + " não estende uma só imagem por vários monitores"});
        return;
    }
    if (request.span && request.dark && !request.day_night && !row.light_dark_pair) {
        done(Error{"o desktop " + session_.name + " não troca a imagem com o tema claro e o escuro"});
        return;
    }
    set_prepared(setter, request, std::move(done));
}

void LinuxWallpaperRoad::set_lock_screen(const WallpaperRequest& request, WallpaperDone done) {
    const RequestSetter setter = session_.row->lock_screen;
    if (!setter) {
        done(Error{"o desktop " + session_.name + " não tem uma configuração da imagem da tela de bloqueio"});
        return;
    }
    set_prepared(setter, request, std::move(done));
}

void LinuxWallpaperRoad::set_prepared(RequestSetter setter, const WallpaperRequest& request, WallpaperDone done) {
    auto prepared = setter(files_, request);
    if (!prepared) {
        done(Error{prepared.error()});
        return;
    }
    std::vector<std::string> shown;
    for (const std::string& path : prepared->given) shown.push_back(files_.display(path));
    // GNOME's lock screen is given nothing: it shows the desktop's picture.
    const std::string named = prepared->given.empty() ? std::string() : prepared->given.front();
    const Wait wait = start_wait(bounds_.desktop, no_answer("o desktop " + session_.name, named),
                                 answering(std::move(shown), std::move(done)));
    prepared->ask(wait);
}

void LinuxWallpaperRoad::set_one_picture(const std::string& path, std::vector<Monitor> monitors, Answered answered) {
    const Wait portal = start_wait(
        bounds_.portal, Error{"o portal do ambiente de trabalho não respondeu a tempo"},
        [this, path, monitors = std::move(monitors), answered = std::move(answered)](const Status& asked) {
            if (asked) {
                after_portal(answered);
            } else if (asked.error_kind() != ErrorKind::unavailable) {
                answered(asked);
            } else {
                set_without_portal(path, monitors, answered);
            }
        });
    ask_portal_for_wallpaper(parent_window_ ? parent_window_() : nullptr, path, portal);
}

void LinuxWallpaperRoad::after_portal(const Answered& answered) {
    const DesktopRow& row = *session_.row;
    if (!row.after_portal) {
        answered(ok());
        return;
    }
    // The portal has set the picture: whatever comes of this, it is set.
    const Wait wait = start_wait(bounds_.desktop, Error{"o serviço de configurações não respondeu a tempo"},
                                 [answered](const Status&) { answered(ok()); });
    row.after_portal(wait);
}

void LinuxWallpaperRoad::set_without_portal(const std::string& path, std::vector<Monitor> monitors,
                                            const Answered& answered) {
    const DesktopRow& row = *session_.row;
    if (!row.one_picture) {
        answered(Error{"o desktop " + session_.name +
                       " não oferece ao KAVIO um jeito de mudar o papel de parede; a imagem foi salva em " + path});
        return;
    }
    if (monitors.empty() && list_monitors_) {
        if (auto listed = list_monitors_()) monitors = std::move(*listed);
    }
    const Wait wait = start_wait(bounds_.desktop, no_answer("o desktop " + session_.name, path), answered);
    row.one_picture(path, monitors, wait);
}

}  // namespace kavio
