#include "cli/png_encoder.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace kavio {
namespace {

// RGBA pixels as libpng decodes the file, none if it cannot.
std::optional<std::vector<std::uint8_t>> decode(const std::vector<std::uint8_t>& png, std::uint32_t width,
                                                std::uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    if (image.width != width || image.height != height) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
    return pixels;
}

// Smooth bands of colour as the pictures have, with noise and translucent
// pixels so that every filter and byte value is met.
std::vector<std::uint8_t> picture(std::uint32_t width, std::uint32_t height) {
    std::mt19937 random(width * 7919 + height);
    std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(std::size_t{y} * width + x) * 4];
            const bool noisy = random() % 5 == 0;
            p[0] = static_cast<std::uint8_t>(noisy ? random() : std::uint_fast32_t{y} * 3);
            p[1] = static_cast<std::uint8_t>(noisy ? random() : 200 - y);
            p[2] = static_cast<std::uint8_t>(x / 7 + y / 5);
            p[3] = static_cast<std::uint8_t>(random() % 9 == 0 ? random() : 255);
        }
    }
    return pixels;
}

std::vector<std::uint8_t> rows_of(const std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t first,
                                  std::uint32_t count) {
    const std::size_t row = std::size_t{width} * 4;
    return {pixels.begin() + static_cast<std::ptrdiff_t>(first * row),
            pixels.begin() + static_cast<std::ptrdiff_t>((first + count) * row)};
}

TEST(PngEncoder, DecodesToExactlyThePixelsGivenHoweverTheBandsCome) {
    const struct {
        std::uint32_t width, height;
        std::vector<std::uint32_t> band_starts;  // in the order given
        unsigned threads;
    } cases[] = {
        {1, 1, {0}, 1},
        {17, 33, {0}, 4},
        {17,
         33,
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32},
         3},
        {64, 40, {0, 13, 27, 39}, 2},
        {64, 40, {27, 0, 39, 13}, 8},      // out of order: the last rows first
        {300, 200, {0, 100}, 1},           // more than zlib's window a band
        {3, 500, {0, 250, 251, 499}, 16},  // more workers than bands
    };
    for (const auto& c : cases) {
        const auto pixels = picture(c.width, c.height);
        PngEncoder encoder(c.width, c.height, c.threads);
        std::vector<std::uint32_t> starts = c.band_starts;
        std::vector<std::uint32_t> sorted = starts;
        std::sort(sorted.begin(), sorted.end());
        for (std::uint32_t first : starts) {
            const auto next = std::upper_bound(sorted.begin(), sorted.end(), first);
            const std::uint32_t end = next == sorted.end() ? c.height : *next;
            ASSERT_TRUE(encoder.add_rows(first, rows_of(pixels, c.width, first, end - first)));
        }
        auto png = encoder.finish();
        ASSERT_TRUE(png) << png.error();
        EXPECT_EQ(decode(*png, c.width, c.height), pixels)
            << c.width << "x" << c.height << ", " << starts.size() << " bands";
    }
}

TEST(PngEncoder, RefusesRowsThatDoNotMakeThePicture) {
    const auto pixels = picture(8, 4);
    PngEncoder encoder(8, 4, 2);
    EXPECT_FALSE(encoder.add_rows(0, {}));
    EXPECT_FALSE(encoder.add_rows(0, std::vector<std::uint8_t>(8 * 4 + 4)));  // a row and a pixel
    EXPECT_FALSE(encoder.add_rows(3, rows_of(pixels, 8, 0, 2)));              // past the last row
    EXPECT_FALSE(encoder.add_rows(4, rows_of(pixels, 8, 0, 1)));
    ASSERT_TRUE(encoder.add_rows(1, rows_of(pixels, 8, 1, 2)));
    EXPECT_FALSE(encoder.add_rows(2, rows_of(pixels, 8, 2, 1)));  // given already
    // Rows 0 and 3 never came.
    EXPECT_FALSE(encoder.finish());
}

TEST(PngEncoder, FinishesOnce) {
    for (const unsigned threads : {1U, 4U}) {
        const auto pixels = picture(8, 4);
        PngEncoder encoder(8, 4, threads);
        ASSERT_TRUE(encoder.add_rows(0, rows_of(pixels, 8, 0, 4)));
        auto png = encoder.finish();
        ASSERT_TRUE(png) << png.error();
        EXPECT_EQ(decode(*png, 8, 4), pixels);
        EXPECT_FALSE(encoder.finish()) << threads << " workers";
    }
}

TEST(PngEncoder, RefusesRowsOnceFinished) {
    for (const unsigned threads : {1U, 4U}) {
        const auto pixels = picture(8, 8);
        PngEncoder encoder(8, 8, threads);
        ASSERT_TRUE(encoder.add_rows(0, rows_of(pixels, 8, 0, 3)));
        EXPECT_FALSE(encoder.finish());  // rows 3 to 7 never came
        // More bands than the workers hold, each refused at once rather than waited on.
        for (std::uint32_t row = 3; row < 8; ++row) {
            EXPECT_FALSE(encoder.add_rows(row, rows_of(pixels, 8, row, 1))) << threads << " workers, row " << row;
        }
    }
}

TEST(PngEncoder, EndsItsWorkersUnfinished) {
    PngEncoder encoder(16, 16, 4);
    ASSERT_TRUE(encoder.add_rows(0, rows_of(picture(16, 16), 16, 0, 8)));
}

}  // namespace
}  // namespace kavio
