#include "wallpaper/monitor_sizes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kavio {
namespace {

Monitor monitor(std::string name, int width, int height, bool primary = false) {
    return {std::move(name), 0, 0, width, height, 1, primary};
}

TEST(MonitorSizes, EachMonitorSizeIsDrawnOnceInTheMonitorsOrder) {
    const struct {
        std::vector<Monitor> monitors;
        std::vector<PixelSize> sizes;
        std::string primary;
    } cases[] = {
        {{monitor("DP-1", 3440, 1440, true), monitor("HDMI-A-1", 1080, 1920)}, {{3440, 1440}, {1080, 1920}}, "DP-1"},
        {{monitor("DP-1", 1920, 1080), monitor("DP-2", 1920, 1080), monitor("DP-3", 1080, 1920, true)},
         {{1920, 1080}, {1080, 1920}},
         "DP-3"},
        // Xvfb and some setups name no primary: the first stands in.
        {{monitor("a", 2560, 1440), monitor("b", 2560, 1440)}, {{2560, 1440}}, "a"},
        // A wall wider than a picture can be and a tiny virtual output get
        // the nearest sizes that can be drawn, the others their own.
        {{monitor("wall", 16400, 1440, true), monitor("virtual", 8, 8), monitor("DP-1", 1920, 1080)},
         {{16384, 1440}, {16, 16}, {1920, 1080}},
         "wall"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(distinct_sizes(c.monitors), c.sizes) << c.primary;
        EXPECT_EQ(primary_monitor(c.monitors).name, c.primary);
    }
}

TEST(MonitorSizes, EachMonitorFindsTheFileDrawnForIt) {
    const std::vector<SizedFile> files{{{3440, 1440}, "/c/kavio-x-3440x1440.png"},
                                       {{1080, 1920}, "/c/kavio-x-1080x1920.png"},
                                       {{16384, 1440}, "/c/kavio-x-16384x1440.png"}};
    EXPECT_EQ(file_for(files, monitor("DP-1", 1080, 1920)), "/c/kavio-x-1080x1920.png");
    EXPECT_EQ(file_for(files, monitor("DP-2", 3440, 1440)), "/c/kavio-x-3440x1440.png");
    EXPECT_EQ(file_for(files, monitor("wall", 16400, 1440)), "/c/kavio-x-16384x1440.png");
    // A size nothing was drawn at: the first file rather than none.
    EXPECT_EQ(file_for(files, monitor("DP-3", 1920, 1080)), "/c/kavio-x-3440x1440.png");
}

}  // namespace
}  // namespace kavio
