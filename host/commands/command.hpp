// One native command the pages can call: its name and how it runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commands/platform.hpp"
#include "core/result.hpp"

namespace kavio {

// Called once with a command's outcome: the value it resolves with (a text)
// or the error text it rejects with.
using CommandDone = std::function<void(Result<std::string>)>;

// A call as the page made it: the command's name and the argument object's
// JSON text, which the command reads itself.
struct CommandCall {
    std::string_view name;
    std::string_view args_json;
};

struct Command {
    std::string_view name;
    // Reads the call's arguments and runs against `platform`; settles through
    // `done`, at once or when the system has answered.
    void (*run)(Platform& platform, CommandCall call, CommandDone done);
};

}  // namespace kavio
