#include "cli/screen_renditions.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "cli/tests/test_catalogue.hpp"

namespace kavio {
namespace {

Monitor monitor(std::string name, int width, int height, bool primary = false) {
    return {std::move(name), 0, 0, width, height, 1, primary};
}

TEST(ScreenRenditions, EachMonitorSizeIsDrawnOnceInTheMonitorsOrder) {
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(distinct_sizes(c.monitors), c.sizes) << c.primary;
        EXPECT_EQ(primary_monitor(c.monitors).name, c.primary);
    }
}

TEST(ScreenRenditions, FilesAreNamedByPictureModeAndSize) {
    const struct {
        Picture picture;
        std::string argument, stem;
    } cases[] = {
        {{0, 4, 2718, true}, "hills-fire", "kavio-hills-fire"},
        {{0, 4, 2718, false}, "hills-fire-d", "kavio-hills-fire-d"},
        {{3, 12, 4242, false}, "mountains:ocean-depths:4242", "kavio-custom-4242"},
        {{3, 12, 4242, true}, "mountains:ocean-depths:4242:light", "kavio-custom-4242-light"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture_argument(test_catalogue(), c.picture), c.argument);
        EXPECT_EQ(picture_stem(test_catalogue(), c.picture), c.stem);
        const Picture twin = twin_picture(c.picture);
        EXPECT_EQ(twin.inverted, !c.picture.inverted);
        EXPECT_EQ(twin_picture(twin).inverted, c.picture.inverted);
        EXPECT_EQ(twin.seed, c.picture.seed);
    }
    EXPECT_EQ(rendition_file("kavio-hills-fire", {3440, 1440}), "kavio-hills-fire-3440x1440.png");
}

TEST(ScreenRenditions, EachMonitorFindsTheFileOfItsSize) {
    const std::vector<SizedFile> files{{{3440, 1440}, "/c/kavio-x-3440x1440.png"},
                                       {{1080, 1920}, "/c/kavio-x-1080x1920.png"}};
    EXPECT_EQ(file_for(files, monitor("DP-1", 1080, 1920)), "/c/kavio-x-1080x1920.png");
    EXPECT_EQ(file_for(files, monitor("DP-2", 3440, 1440)), "/c/kavio-x-3440x1440.png");
    // A size nothing was drawn at: the first file rather than none.
    EXPECT_EQ(file_for(files, monitor("DP-3", 1920, 1080)), "/c/kavio-x-3440x1440.png");
}

}  // namespace
}  // namespace kavio
