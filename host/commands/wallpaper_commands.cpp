/*
 * Writes picture bytes to a file through the platform and, for the second command, hands that file
 * to the desktop. Each step runs only when the one before it succeeded, and the first failure ends
 * the command with its error text.
 */
#include "wallpaper_commands.hpp"

#include "file_name.hpp"

namespace kavio {

Result<std::string> save_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes,
                                   std::string_view filename) {
    // A refused name ends the command before any folder is looked up or file written.
    if (auto name = check_file_name(filename); !name) return Error{name.error()};
    const auto downloads = platform.downloads_folder();
    if (!downloads) return Error{"Could not find Downloads folder"};

    const std::string target = platform.join(*downloads, filename);
    if (auto written = platform.write_file(target, bytes); !written) return Error{written.error()};
    return platform.display(target);
}

Result<std::string> set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes,
                                  std::string_view filename) {
    if (auto name = check_file_name(filename); !name) return Error{name.error()};
    const auto temp = platform.temp_folder();
    if (!temp) return Error{temp.error()};

    const std::string folder = platform.join(*temp, "kavio");
    if (auto created = platform.create_folders(folder); !created) return Error{created.error()};
    const std::string target = platform.join(folder, filename);
    if (auto written = platform.write_file(target, bytes); !written) return Error{written.error()};
    // The file is already written by now, so it stays in the folder when the desktop turns it
    // down.
    if (auto applied = platform.set_wallpaper(target); !applied) return Error{applied.error()};
    return platform.display(target);
}

}  // namespace kavio
