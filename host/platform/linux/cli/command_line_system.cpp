#include "platform/linux/cli/command_line_system.hpp"

#include <glib.h>
#include <sys/random.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "platform/linux/cli/screen_wallpaper.hpp"
#include "platform/linux/desktop_names.hpp"
#include "platform/linux/desktop_wait.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/output_file.hpp"

namespace kavio {

// Requests this small are filled whole; only a signal while the kernel's
// pool is first being seeded, early in boot, cuts one short, and then it is
// asked again.
std::uint32_t LinuxCommandLineSystem::random_word() {
    std::uint32_t word = 0;
    while (getrandom(&word, sizeof word, 0) == -1 && errno == EINTR) {
    }
    return word;
}

Status LinuxCommandLineSystem::check_output(std::string_view path) { return check_output_file(std::string(path)); }

std::ostream& LinuxCommandLineSystem::out() { return std::cout; }

std::ostream& LinuxCommandLineSystem::err() { return std::cerr; }

WallpaperDesktop LinuxCommandLineSystem::wallpaper_desktop() {
    const char* current = g_getenv("XDG_CURRENT_DESKTOP");
    const std::string named = current ? current : "";
    const auto known = known_desktop(named);
    return known ? kavio::wallpaper_desktop(known->kind, known->name)
                 : kavio::wallpaper_desktop(DesktopKind::other, named);
}

Result<std::vector<std::string>> LinuxCommandLineSystem::set_screen_wallpaper(const ScreenWallpaper& wallpaper,
                                                                              Platform& platform, Shell& shell) {
    std::optional<Result<std::vector<std::string>>> outcome;
    // Kept until answered: the wait ends itself when the bound passes.
    const auto wait = kavio::set_screen_wallpaper(wallpaper_desktop().kind, platform, wallpaper, kDesktopAnswerBound,
                                                  [&outcome](auto set) { outcome = std::move(set); });
    shell.run_until([&outcome] { return outcome.has_value(); });
    return std::move(*outcome);
}

int LinuxCommandLineSystem::finish(int status) {
    end_child_processes();
    return status;
}

}  // namespace kavio
