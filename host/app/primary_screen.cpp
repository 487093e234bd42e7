#include <algorithm>

#include "app/command_line_system.hpp"

namespace kavio {

Result<PixelSize> primary_screen_size(Shell& shell) {
    Result<std::vector<Monitor>> monitors = shell.monitors();
    if (!monitors) return Error{monitors.error()};
    if (monitors->empty()) return Error{"a tela não informa nenhum monitor"};
    const auto primary = std::find_if(monitors->begin(), monitors->end(), [](const Monitor& m) { return m.primary; });
    const Monitor& chosen = primary != monitors->end() ? *primary : monitors->front();
    return PixelSize{chosen.width, chosen.height};
}

}  // namespace kavio
