#include "commands/commands.hpp"

#include <array>
#include <memory>

#include "commands/wallpaper_args.hpp"
#include "commands/wallpaper_commands.hpp"

namespace kavio {
namespace {

using WallpaperCommand = void (*)(Platform&, std::span<const std::uint8_t>, std::string_view, CommandDone);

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
    return [&platform](std::string_view command, std::string_view args_json, Responder& responder) {
        for (const auto& known : kCommands) {
            if (known.name != command) continue;
            auto read = read_wallpaper_args(command, args_json);
            if (!read) {
                responder.reject(read.error());
                return true;
            }
            // Shared only so that the completion fits a std::function; it
            // settles the call once, whenever the command ends.
            auto call = std::make_shared<Responder>(std::move(responder));
            known.run(platform, read->bytes, read->filename, [call](Result<std::string> result) {
                if (result) {
                    call->resolve(*result);
                } else {
                    call->reject(result.error());
                }
            });
            return true;
        }
        return false;
    };
}

}  // namespace kavio
