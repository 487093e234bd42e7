// What every shell gives the program; here, the connected monitors.
#pragma once

#include <string>

namespace kavio {

// One connected monitor, in physical pixels (its scale applied).
struct Monitor {
    std::string name;  // the connector ("DP-1", "HDMI-A-1") where the system names one; each shell says what else
    int x = 0;         // its top left corner on the desktop
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = 1;  // physical pixels per logical pixel
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

}  // namespace kavio
