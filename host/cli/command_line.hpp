// The command line's work from the options to the exit status, the same on
// every platform; what only a platform can do comes through CommandLineHost.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.hpp"
#include "cli/exit_report.hpp"
#include "cli/picture_choice.hpp"
#include "cli/picture_size.hpp"
#include "cli/screen_renditions.hpp"
#include "cli/wallpaper_desktops.hpp"
#include "core/result.hpp"
#include "shell/shell.hpp"

namespace kavio {

class CommandLineHost {
public:
    virtual ~CommandLineHost() = default;
    // The primary monitor's size in physical pixels (its scale applied).
    virtual Result<PixelSize> screen_size() = 0;
    // Fails when no file could be written at `path`: checked before drawing,
    // so a wrong path costs no drawing and leaves nothing behind.
    virtual Status check_output(std::string_view path) = 0;
    // The PNG the engine draws, in a web view that is never shown.
    virtual Result<std::vector<std::uint8_t>> render_png(const Picture& picture, PixelSize size) = 0;
    // Writes the whole file at once: a failure leaves no partial file.
    virtual Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) = 0;
    // As the window's set-as-wallpaper: writes `filename` into the wallpaper
    // folder and makes it the wallpaper; the written file's path. An error of
    // the kind `unconfirmed` when the desktop was asked but never answered.
    virtual Result<std::string> set_wallpaper(std::span<const std::uint8_t> bytes, std::string_view filename) = 0;
    // The connected monitors in physical pixels, at least one.
    virtual Result<std::vector<Monitor>> monitors() = 0;
    // The session's desktop and what it can do beyond one picture.
    virtual WallpaperDesktop wallpaper_desktop() = 0;
    // Writes the renditions into the wallpaper folder and gives each monitor
    // the one of its size, and for a pair each theme its mode, through the
    // desktop's own mechanism; what the desktop was given (an XML, a package
    // folder, each monitor's file), for the person to read.
    virtual Result<std::vector<std::string>> set_screen_wallpaper(const ScreenWallpaper& wallpaper) = 0;
};

// Runs the program's options (everything but opening the window) and returns
// the exit status. Messages go to `err` prefixed with "kavio: ". Output that
// cannot be written (a full disk) ends with kExitPlatformError.
int run_command_line(std::span<const std::string_view> args, CommandLineHost& host, const RandomWords& random,
                     std::ostream& out, std::ostream& err);

// One line of --list: id, name, pattern, palette and mode, separated by tabs.
std::string list_line(const Catalogue& catalogue, const CatalogueEntry& entry);

}  // namespace kavio
