#include "platform/windows/windows_wallpaper_road.hpp"

#include "commands/set_wallpaper.hpp"
#include "platform/windows/com_apartment.hpp"
#include "platform/windows/desktop_wallpaper.hpp"
#include "platform/windows/file_time.hpp"
#include "platform/windows/lock_screen_picture.hpp"
#include "platform/windows/monitor_wallpaper.hpp"
#include "platform/windows/own_program_path.hpp"
#include "platform/windows/spanned_wallpaper.hpp"
#include "platform/windows/sun_following.hpp"
#include "platform/windows/wide_text.hpp"
#include "wallpaper/day_night_formats.hpp"

namespace kavio {
namespace {

class WindowsWallpaperRoad final : public WallpaperRoad {
public:
    explicit WindowsWallpaperRoad(Platform& files) : files_(files) {}

    WallpaperDesktop desktop() override {
        WallpaperDesktop windows{"Windows", {.picture_per_monitor = true, .spanning_scene = true}, {}, {}};
        // The window's thread is in the apartment already; the command line's joins it here.
        const ComApartment apartment;
        if (auto service = connect_task_service()) {
            windows.can.timed_day_night = true;
        } else {
            windows.missing.timed_day_night = true;
            windows.lacking = service.error();
        }
        // Asked before drawing: Windows before 8, and Wine, have no lock screen for a desktop program.
        if (auto factories = lock_screen_factories()) {
            windows.can.lock_screen = true;
        } else {
            windows.missing.lock_screen = true;
            windows.lacking += (windows.lacking.empty() ? "" : "; ") + factories.error();
        }
        return windows;
    }

    void set(const WallpaperRequest& request, WallpaperDone done) override { done(apply(request)); }

private:
    Result<std::vector<std::string>> apply(const WallpaperRequest& request) {
        const ComApartment apartment;
        // The lock screen's request follows the desktop's, which has already
        // planned or removed the tasks.
        if (request.lock_screen) return set_lock_screen(request.shown.renditions.front());
        if (request.day_night) return follow(request);
        if (request.dark) return Error{"o Windows não troca o papel de parede entre o tema claro e o escuro"};
        // Any other picture ends a day and night set earlier, before it is shown,
        // so that no task of that one changes it back at sunset.
        if (auto service = connect_task_service()) {
            if (auto removed = remove_sun_tasks(*service->get()); !removed) {
                return Error{
                    "as trocas do KAVIO ao nascer e ao pôr do sol não puderam ser removidas do "
                    "Agendador de Tarefas, e o papel de parede ficou como estava: " +
                    removed.error()};
            }
        }
        if (request.span) return span(request.shown.renditions.front());
        auto written = write_renditions(files_, request.shown);
        if (!written) return Error{written.error()};
        if (auto shown = show(request.monitors, *written); !shown) return Error{shown.error()};
        return displayed(*written);
    }

    // The one picture of the layout's box, which the desktop spans over it.
    Result<std::vector<std::string>> span(const Rendition& box) {
        auto written = write_wallpaper_file(files_, box.png, box.file);
        if (!written) return Error{written.error()};
        if (auto set = show_spanned(to_utf16(*written)); !set) return Error{set.error()};
        return std::vector<std::string>{files_.display(*written)};
    }

    // The lock screen takes a copy of the file into its own store, so the
    // desktop's file, written again, serves.
    Result<std::vector<std::string>> set_lock_screen(const Rendition& picture) {
        auto written = write_wallpaper_file(files_, picture.png, picture.file);
        if (!written) return Error{written.error()};
        auto factories = lock_screen_factories();
        if (!factories) return Error{factories.error()};
        if (auto set = set_lock_screen_picture(*factories, to_utf16(*written), kLockScreenBound); !set) {
            return Error{set.error(), set.error_kind()};
        }
        return std::vector<std::string>{files_.display(*written)};
    }

    // Windows copies and applies the picture in a second or two.
    static constexpr std::chrono::milliseconds kLockScreenBound{10'000};

    // Both modes written, the tasks registered, then the mode due now shown
    // (a scene's spanned); the tasks go again if it cannot be.
    Result<std::vector<std::string>> follow(const WallpaperRequest& request) {
        const DayNightPlan& plan = *request.day_night;
        if (!request.dark) return Error{"o dia e a noite pedem o modo claro e o escuro da imagem"};
        auto service = connect_task_service();
        if (!service) return Error{service.error()};
        auto program = own_program_path();
        if (!program) return Error{program.error()};
        auto action = task_action(*program, plan.rerun);
        if (!action) return Error{action.error()};
        auto new_day = local_time(plan.today.next_midnight + kNewDayDelay);
        if (!new_day) return Error{new_day.error()};
        auto light = write_renditions(files_, request.shown);
        if (!light) return Error{light.error()};
        auto dark = write_renditions(files_, *request.dark);
        if (!dark) return Error{dark.error()};
        const std::vector<SunTask> tasks = sun_tasks(plan.today, plan.now, local_boundary(*new_day));
        const std::vector<SizedFile>& due = light_due(plan.today, plan.now) ? *light : *dark;
        // A scene's one picture of the layout's box is spanned, as --span sets it.
        auto followed = follow_sun(*service->get(), tasks, *action, [&] {
            return request.span ? show_spanned(to_utf16(due.front().path)) : show(request.monitors, due);
        });
        if (!followed) return Error{followed.error()};
        // The other mode is drawn again by the task that shows it.
        return displayed(due);
    }

    // One file through SystemParametersInfoW; one per monitor through IDesktopWallpaper.
    static Status show(const std::vector<Monitor>& monitors, const std::vector<SizedFile>& written) {
        if (written.size() == 1) return set_desktop_wallpaper(to_utf16(written.front().path));
        auto desktop = create_desktop_wallpaper();
        if (!desktop) return Error{desktop.error()};
        std::vector<MonitorFile> files;
        files.reserve(monitors.size());
        for (const Monitor& monitor : monitors) {
            files.push_back({monitor.name, to_utf16(file_for(written, monitor))});
        }
        return set_monitor_wallpapers(*desktop->get(), files);
    }

    // One picture over every monitor, through IDesktopWallpaper.
    static Status show_spanned(const std::wstring& picture) {
        auto desktop = create_desktop_wallpaper();
        if (!desktop) return Error{desktop.error()};
        return set_spanned_wallpaper(*desktop->get(), picture);
    }

    std::vector<std::string> displayed(const std::vector<SizedFile>& written) const {
        std::vector<std::string> shown;
        shown.reserve(written.size());
        for (const SizedFile& file : written) shown.push_back(files_.display(file.path));
        return shown;
    }

    Platform& files_;
};

}  // namespace

std::unique_ptr<WallpaperRoad> make_windows_wallpaper_road(Platform& files) {
    return std::make_unique<WindowsWallpaperRoad>(files);
}

}  // namespace kavio
