#include "commands/set_wallpaper.hpp"

#include "commands/file_name.hpp"
#include "commands/wallpaper_args.hpp"

namespace kavio {

Result<std::string> write_wallpaper_file(Platform& platform, std::span<const std::uint8_t> bytes,
                                         std::string_view filename) {
    if (auto name = check_file_name(filename); !name) return Error{name.error()};
    const auto temp = platform.temp_folder();
    if (!temp) return Error{temp.error()};

    const std::string folder = platform.join(*temp, "kavio");
    if (auto created = platform.create_folders(folder); !created) return Error{created.error()};
    const std::string target = platform.join(folder, filename);
    if (auto written = platform.write_file(target, bytes); !written) return Error{written.error()};
    return target;
}

void run_set_wallpaper(Platform& platform, CommandCall call, CommandDone done) {
    auto args = read_wallpaper_args(call.name, call.args_json);
    if (!args) {
        done(Error{args.error()});
        return;
    }
    set_wallpaper(platform, args->bytes, args->filename, std::move(done));
}

void set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                   CommandDone done) {
    auto written = write_wallpaper_file(platform, bytes, filename);
    if (!written) {
        done(std::move(written));
        return;
    }
    const std::string shown = platform.display(*written);
    platform.set_wallpaper(*written, [done = std::move(done), shown](const Status& applied) {
        done(applied ? Result<std::string>(shown) : Result<std::string>(Error{applied.error(), applied.error_kind()}));
    });
}

}  // namespace kavio
