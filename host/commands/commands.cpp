#include "commands/commands.hpp"

#include <array>
#include <memory>

#include "commands/command.hpp"
#include "commands/save_wallpaper.hpp"
#include "commands/set_wallpaper.hpp"

namespace kavio {
namespace {

// Every command the pages can call. A new command is one entry here and a
// file of its own that reads its arguments and runs.
constexpr std::array<Command, 2> kCommands{{
    {"save_wallpaper", run_save_wallpaper},
    {"set_wallpaper", run_set_wallpaper},
}};

}  // namespace

Dispatcher make_command_dispatcher(Platform& platform) {
    return [&platform](std::string_view name, std::string_view args_json, Responder& responder) {
        for (const auto& command : kCommands) {
            if (command.name != name) continue;
            // Shared only so that the completion fits a std::function; it
            // settles the call once, whenever the command ends.
            auto settle = std::make_shared<Responder>(std::move(responder));
            command.run(platform, {command.name, args_json}, [settle](Result<std::string> result) {
                if (result) {
                    settle->resolve(*result);
                } else {
                    settle->reject(result.error());
                }
            });
            return true;
        }
        return false;
    };
}

}  // namespace kavio
