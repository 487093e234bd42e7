#include "wallpaper/monitor_sizes.hpp"

#include <algorithm>

namespace kavio {

PixelSize monitor_size(const Monitor& monitor) { return {monitor.width, monitor.height}; }

PixelSize drawable_size(PixelSize size) {
    return {std::clamp(size.width, kMinSide, kMaxSide), std::clamp(size.height, kMinSide, kMaxSide)};
}

PixelSize drawn_size(const Monitor& monitor) { return drawable_size(monitor_size(monitor)); }

std::vector<PixelSize> distinct_sizes(std::span<const Monitor> monitors) {
    std::vector<PixelSize> sizes;
    for (const Monitor& monitor : monitors) {
        const PixelSize size = drawn_size(monitor);
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

const Monitor& primary_monitor(std::span<const Monitor> monitors) {
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    return primary != monitors.end() ? *primary : monitors.front();
}

const std::string& file_for(std::span<const SizedFile> files, const Monitor& monitor) {
    const auto found = std::find_if(files.begin(), files.end(),
                                    [size = drawn_size(monitor)](const SizedFile& f) { return f.size == size; });
    return found != files.end() ? found->path : files.front().path;
}

}  // namespace kavio
