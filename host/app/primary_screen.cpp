#include "app/command_line_system.hpp"
#include "wallpaper/monitor_sizes.hpp"

namespace kavio {

Result<PixelSize> primary_screen_size(Shell& shell) {
    Result<std::vector<Monitor>> monitors = shell.monitors();
    if (!monitors) return Error{monitors.error()};
    if (monitors->empty()) return Error{"a tela não informa nenhum monitor"};
    return monitor_size(primary_monitor(*monitors));
}

}  // namespace kavio
