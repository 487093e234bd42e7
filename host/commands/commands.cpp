#include "commands.hpp"

namespace kavio {

Dispatcher make_command_dispatcher(Platform&) {
    return [](std::string_view, const JsonObject&, Responder&) { return false; };
}

}  // namespace kavio
