#include "commands/save_wallpaper.hpp"

#include "commands/file_name.hpp"
#include "commands/wallpaper_args.hpp"

namespace kavio {
namespace {

Result<std::string> save_file(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename) {
    if (auto name = check_file_name(filename); !name) return Error{name.error()};
    const auto downloads = platform.downloads_folder();
    if (!downloads) return Error{"Could not find Downloads folder"};

    const std::string target = platform.join(*downloads, filename);
    if (auto written = platform.write_file(target, bytes); !written) return Error{written.error()};
    return target;
}

}  // namespace

// `done` by value, as set_wallpaper keeps it: both fill one command table.
void run_save_wallpaper(Platform& platform, CommandCall call,
                        CommandDone done) {  // NOLINT(performance-unnecessary-value-param)
    auto args = read_wallpaper_args(call.name, call.args_json);
    if (!args) {
        done(Error{args.error()});
        return;
    }
    save_wallpaper(platform, args->bytes, args->filename, done);
}

void save_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                    const CommandDone& done) {
    auto saved = save_file(platform, bytes, filename);
    done(saved ? Result<std::string>(platform.display(*saved)) : saved);
}

}  // namespace kavio
