#include "cli/drawing_bound.hpp"

#include <gtest/gtest.h>

namespace kavio {
namespace {

using namespace std::chrono_literals;

TEST(DrawingBound, GrowsWithThePicturesPixelsAndEndsAStalledLargestDrawingWithin90Seconds) {
    const struct {
        PixelSize size;
        std::chrono::milliseconds bound;
    } cases[] = {
        {{16, 16}, 20s},  // the web view's start, whatever the picture
        {{16384, 8192}, 50s},
        {{16384, 16384}, 80s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawing_bound(c.size), c.bound) << c.size.width << "x" << c.size.height;
    }
    EXPECT_EQ(drawing_too_long_text(80s), "o desenho não terminou em 80 s; o processo do web view foi encerrado");
    EXPECT_EQ(drawing_too_long_text(2500ms), "o desenho não terminou em 3 s; o processo do web view foi encerrado");
}

}  // namespace
}  // namespace kavio
