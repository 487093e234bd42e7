// PNG encoding of a picture that arrives in bands of rows, each band filtered
// and compressed on a worker thread as soon as it is given, so a large
// picture is encoded while the rest of it is still on its way. The bands are
// compressed apart and joined into the one zlib stream a PNG holds (each
// but the last ends on a byte boundary, the checksums combined), so the file
// decodes to exactly the pixels given.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/result.hpp"

namespace kavio {

class PngEncoder {
public:
    // A picture of `width` × `height` RGBA pixels (8 bits a channel, not
    // premultiplied), compressed on `threads` workers (at least one).
    PngEncoder(std::uint32_t width, std::uint32_t height, unsigned threads);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The rows from `first_row` on, whole rows of 4 bytes a pixel, from one
    // thread. Waits while the workers have many bands still to do, so memory
    // stays bounded whatever the sender's pace. Refuses rows outside the
    // picture, a partial row, a row given twice and rows after finish().
    Status add_rows(std::uint32_t first_row, std::vector<std::uint8_t> rgba);

    // The PNG file, once every row has been given; ends the workers. Only
    // the first call makes it: a later one fails.
    Result<std::vector<std::uint8_t>> finish();

private:
    struct Band {
        std::uint32_t first_row = 0;
        std::vector<std::uint8_t> rgba;
        std::vector<std::uint8_t> deflated;  // raw deflate, ending on a byte boundary
        std::uint32_t adler = 1;             // of the band's filtered bytes
        std::size_t filtered_size = 0;
        bool last = false;        // holds the picture's last row: ends the stream
        bool compressed = false;  // false where there was no memory for it
    };

    void work();
    static void compress(Band& band, std::uint32_t width);

    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<bool> rows_given_;
    std::size_t rows_left_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Band> bands_;         // in the order given; sorted by row at the end
    std::size_t next_to_start_ = 0;  // bands_[next_to_start_...] wait for a worker
    std::size_t busy_ = 0;           // bands given and not yet compressed
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace kavio
