#include "commands.hpp"

#include <array>

#include "wallpaper_args.hpp"
#include "wallpaper_commands.hpp"

namespace kavio {
namespace {

using WallpaperCommand = Result<std::string> (*)(Platform&, std::span<const std::uint8_t>, std::string_view);

struct NamedCommand {
    std::string_view name;
    WallpaperCommand run;
};

constexpr std::array<NamedCommand, 2> kCommands{{
    {"save_wallpaper", save_wallpaper},
    {"set_wallpaper", set_wallpaper},
}};

}  // namespace

Dispatcher make_command_dispatcher(Platform& platform) {
    return [&platform](std::string_view command, const JsonObject& args, Responder& responder) {
        for (const auto& known : kCommands) {
            if (known.name != command) continue;
            auto read = read_wallpaper_args(command, args);
            if (!read) {
                responder.reject(read.error());
                return true;
            }
            auto result = known.run(platform, read->bytes, read->filename);
            if (result) {
                responder.resolve(*result);
            } else {
                responder.reject(result.error());
            }
            return true;
        }
        return false;
    };
}

}  // namespace kavio
