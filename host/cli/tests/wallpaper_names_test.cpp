#include "cli/wallpaper_names.hpp"

#include <gtest/gtest.h>

#include "cli/picture_choice.hpp"
#include "cli/tests/test_catalogue.hpp"

namespace kavio {
namespace {

TEST(WallpaperNames, FilesAreNamedByPictureModeAndSize) {
    const struct {
        Picture picture;
        std::string argument, stem, window_file;
    } cases[] = {
        {{0, 4, 2718, true}, "hills-fire", "kavio-hills-fire", "kavio-hills-fire.png"},
        {{0, 4, 2718, false}, "hills-fire-d", "kavio-hills-fire-d", "kavio-hills-fire-d.png"},
        {{3, 12, 4242, false}, "mountains:ocean-depths:4242", "kavio-custom-4242", "kavio-custom-4242.png"},
        // Both modes of a composition are one file for the window, two beside each other.
        {{3, 12, 4242, true}, "mountains:ocean-depths:4242:light", "kavio-custom-4242-light", "kavio-custom-4242.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture_argument(test_catalogue(), c.picture), c.argument);
        EXPECT_EQ(wallpaper_stem(test_catalogue(), c.picture, true), c.stem);
        EXPECT_EQ(wallpaper_file(test_catalogue(), c.picture), c.window_file);
        const Picture twin = twin_picture(c.picture);
        EXPECT_EQ(twin.inverted, !c.picture.inverted);
        EXPECT_EQ(twin_picture(twin).inverted, c.picture.inverted);
        EXPECT_EQ(twin.seed, c.picture.seed);
    }
    EXPECT_EQ(rendition_file("kavio-hills-fire", {3440, 1440}), "kavio-hills-fire-3440x1440.png");
}

}  // namespace
}  // namespace kavio
