#include "platform/linux/sun_timers.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/linux/desktop_setters.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/session_bus_call.hpp"

namespace kavio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kManager = "org.freedesktop.systemd1";
constexpr const char* kService = "kavio-sun.service";
// A running manager answers in milliseconds; one that does not within this
// is taken as not there.
constexpr int kManagerBoundMs = 5000;

struct Timer {
    const char* unit;
    const char* what;  // its Description=, after "KAVIO: "
};
constexpr Timer kSunrise{"kavio-sun-sunrise.timer", "o papel de parede claro ao nascer do sol"};
constexpr Timer kSunset{"kavio-sun-sunset.timer", "o papel de parede escuro ao pôr do sol"};
constexpr Timer kDaily{"kavio-sun-daily.timer", "o papel de parede planejado de novo a cada dia"};
constexpr std::array<const Timer*, 3> kTimers{&kSunrise, &kSunset, &kDaily};

fs::path units_folder() { return fs::path(g_get_user_config_dir()) / "systemd" / "user"; }
fs::path wants_folder() { return units_folder() / "timers.target.wants"; }

std::string no_manager(const std::string& why) {
    return "o gerenciador de serviços do usuário (systemd --user) não respondeu no barramento da sessão: " + why;
}

// One call to the user manager, bounded; the error's text where it fails.
Status ask_manager(const char* method, GVariant* parameters) {
    GErrorHandle error;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.put()));
    if (!bus) {
        if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
        return Error{no_manager(error_message(error))};
    }
    const GVariantHandle reply(g_dbus_connection_call_sync(
        bus.get(), kManager, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager", method, parameters,
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kManagerBoundMs, nullptr, error.put()));
    if (!reply) return Error{no_manager(error_message(error))};
    return ok();
}

Status write_unit(const fs::path& path, const std::string& text) {
    GErrorHandle error;
    if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), error.put())) {
        return Error{"a unidade " + path.string() + " não pôde ser escrita: " + error_message(error)};
    }
    return ok();
}

// Enabled as `systemctl enable` does it: a link in timers.target.wants.
Status enable(const Timer& timer) {
    std::error_code error;
    const fs::path link = wants_folder() / timer.unit;
    fs::remove(link, error);
    fs::create_symlink(units_folder() / timer.unit, link, error);
    if (error) return Error{"o temporizador " + std::string(timer.unit) + " não pôde ser ativado: " + error.message()};
    return ok();
}

void take_away(const Timer& timer) {
    std::error_code ignored;
    fs::remove(wants_folder() / timer.unit, ignored);
    fs::remove(units_folder() / timer.unit, ignored);
}

// The session's desktop as the program was started in it, for the runs to come.
std::string desktop_name() {
    const char* desktop = g_getenv("XDG_CURRENT_DESKTOP");
    return desktop ? desktop : "";
}

// The program's own file, which the service runs again.
Result<std::string> own_program() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return Error{"o caminho do próprio KAVIO não pôde ser lido: " + error.message()};
    return program.string();
}

Status write_units(const DayNightPlan& plan, const std::vector<const Timer*>& wanted) {
    auto program = own_program();
    if (!program) return Error{program.error()};
    std::error_code error;
    fs::create_directories(wants_folder(), error);
    if (error) return Error{"a pasta " + wants_folder().string() + " não pôde ser criada: " + error.message()};
    std::vector<std::string> command{*program};
    command.insert(command.end(), plan.rerun.begin(), plan.rerun.end());
    if (auto written = write_unit(units_folder() / kService, sun_service_unit(command, desktop_name())); !written)
        return written;
    for (const Timer* timer : wanted) {
        std::string calendar = "*-*-* 00:01:00";  // every day, just after midnight
        if (timer == &kSunrise) calendar = calendar_time(local_time(plan.today.sunrise));
        if (timer == &kSunset) calendar = calendar_time(local_time(plan.today.sunset));
        if (auto written = write_unit(units_folder() / timer->unit, sun_timer_unit(timer->what, calendar)); !written) {
            return written;
        }
        if (auto enabled = enable(*timer); !enabled) return enabled;
    }
    return ok();
}

}  // namespace

LocalTime local_time(std::int64_t at) {
    const auto seconds = static_cast<std::time_t>(at);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

bool user_manager_running() { return session_service_running(kManager); }

void check_sun_timers(WallpaperDesktop& desktop) {
    if (!desktop.can.timed_day_night || user_manager_running()) return;
    desktop.can.timed_day_night = false;
    desktop.missing.timed_day_night = true;
    add_lacking(desktop, "o desktop " + desktop.name +
                             " só troca o papel de parede com o sol por temporizadores do systemd, e o gerenciador de "
                             "serviços do usuário (systemd --user) não está no barramento da sessão");
}

Status install_sun_timers(const DayNightPlan& plan, SunTimers timers) {
    std::vector<const Timer*> wanted{&kDaily};
    // Only the ones still to come today: tomorrow's are planned after midnight.
    if (timers == SunTimers::sunrise_sunset_daily && plan.today.light == SunDay::Light::rises_and_sets) {
        if (plan.today.sunrise > plan.now) wanted.push_back(&kSunrise);
        if (plan.today.sunset > plan.now) wanted.push_back(&kSunset);
    }
    Status done = write_units(plan, wanted);
    for (const Timer* timer : kTimers) {
        if (std::find(wanted.begin(), wanted.end(), timer) != wanted.end()) continue;
        if (done) ask_manager("StopUnit", g_variant_new("(ss)", timer->unit, "replace"));
        take_away(*timer);
    }
    if (done) done = ask_manager("Reload", nullptr);
    for (const Timer* timer : wanted) {
        if (done) done = ask_manager("RestartUnit", g_variant_new("(ss)", timer->unit, "replace"));
    }
    if (!done) remove_sun_timers();
    return done;
}

void remove_sun_timers() {
    std::error_code ignored;
    bool any = fs::exists(units_folder() / kService, ignored);
    for (const Timer* timer : kTimers) any = any || fs::exists(units_folder() / timer->unit, ignored);
    if (!any) return;
    // Stopped first: a timer still loaded would run the program once more.
    for (const Timer* timer : kTimers) {
        ask_manager("StopUnit", g_variant_new("(ss)", timer->unit, "replace"));
        take_away(*timer);
    }
    fs::remove(units_folder() / kService, ignored);
    ask_manager("Reload", nullptr);
}

}  // namespace kavio
