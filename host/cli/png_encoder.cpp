#include "cli/png_encoder.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace kavio {
namespace {

constexpr std::size_t kBytesPerPixel = 4;
// Bands waiting or being compressed, per worker, before add_rows waits.
constexpr std::size_t kBandsPerWorker = 1;
// Filtered by the row above, the pictures are mostly runs of zeros, which
// zlib's run-length strategy finds at its fastest level: a 4K hills picture
// came to 550 KB in 73 ms of one core, against 908 KB in 76 ms with the
// full search at the same level and 593 KB in 168 ms at level 6.
constexpr int kLevel = 1;
constexpr int kStrategy = Z_RLE;

enum Filter : std::uint8_t { kSub = 1, kUp = 2 };

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto* typed = out.data() + type_at;
    put_u32(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - type_at))));
}

// Filters a band in place, from its last row up, so that each row is taken
// less the row above while that one is still as given (Up), which turns the
// pictures' horizontal runs of colour into runs of zeros; the band's first
// row, whose row above lies in another band, less its left neighbour (Sub),
// from its right end.
void filter_in_place(std::uint8_t* rows, std::size_t count, std::size_t row_bytes) {
    for (std::size_t r = count; r-- > 1;) {
        std::uint8_t* row = rows + r * row_bytes;
        const std::uint8_t* above = row - row_bytes;
        for (std::size_t i = 0; i < row_bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] - above[i]);
    }
    for (std::size_t i = row_bytes; i-- > kBytesPerPixel;) {
        rows[i] = static_cast<std::uint8_t>(rows[i] - rows[i - kBytesPerPixel]);
    }
}

// Room for what deflate writes, grown as it fills: a band compresses to a
// small part of itself, so the room it starts with is small too.
void grow_output(z_stream& stream, std::vector<std::uint8_t>& out) {
    const std::size_t used = out.size() - stream.avail_out;
    out.resize(std::max<std::size_t>(out.size() * 2, 1 << 16));
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(out.size() - used);
}

// Deflates all of `data` without flushing; false where zlib fails.
bool deflate_all(z_stream& stream, std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size) {
    stream.next_in = const_cast<Bytef*>(data);  // zlib's input is not const, but deflate only reads it
    stream.avail_in = static_cast<uInt>(size);
    while (stream.avail_in > 0) {
        if (stream.avail_out == 0) grow_output(stream, out);
        if (deflate(&stream, Z_NO_FLUSH) == Z_STREAM_ERROR) return false;
    }
    return true;
}

// Ends the band's part of the stream: the last band ends the stream; the
// others end on a byte boundary with an empty stored block, so that the
// next band's blocks can follow them.
bool end_band(z_stream& stream, std::vector<std::uint8_t>& out, bool last) {
    for (;;) {
        if (stream.avail_out == 0) grow_output(stream, out);
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (last ? result == Z_STREAM_END : result == Z_OK && stream.avail_out > 0) return true;
        // Anything but "more room, please" is a failure.
        if (stream.avail_out > 0 || (result != Z_OK && result != Z_BUF_ERROR)) return false;
    }
}

}  // namespace

PngEncoder::PngEncoder(std::uint32_t width, std::uint32_t height, unsigned threads)
    : width_(width), height_(height), rows_given_(height, false), rows_left_(height) {
    const unsigned count = std::max(threads, 1U);
    workers_.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // the system has no more threads to give: fewer workers, or none (add_rows then compresses)
        }
    }
}

PngEncoder::~PngEncoder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

Status PngEncoder::add_rows(std::uint32_t first_row, std::vector<std::uint8_t> rgba) {
    const std::size_t row_bytes = std::size_t{width_} * kBytesPerPixel;
    if (row_bytes == 0 || rgba.empty() || rgba.size() % row_bytes != 0) {
        return Error{"as linhas da imagem chegaram incompletas"};
    }
    std::unique_lock lock(mutex_);
    // No worker would take them, and the wait below would never end.
    if (stopping_) return Error{"chegaram linhas depois de a imagem ser fechada"};
    const std::size_t rows = rgba.size() / row_bytes;
    if (first_row >= height_ || rows > height_ - first_row) {
        return Error{"as linhas da imagem passam do seu tamanho"};
    }
    const auto given = rows_given_.begin() + first_row;
    if (std::find(given, given + static_cast<std::ptrdiff_t>(rows), true) !=
        given + static_cast<std::ptrdiff_t>(rows)) {
        return Error{"uma linha da imagem chegou duas vezes"};
    }
    std::fill(given, given + static_cast<std::ptrdiff_t>(rows), true);
    rows_left_ -= rows;

    Band band;
    band.first_row = first_row;
    band.rgba = std::move(rgba);
    band.last = first_row + rows == height_;
    if (workers_.empty()) {
        compress(band, width_);
        bands_.push_back(std::move(band));
        return ok();
    }
    changed_.wait(lock, [this] { return busy_ < workers_.size() * kBandsPerWorker; });
    bands_.push_back(std::move(band));
    ++busy_;
    lock.unlock();
    changed_.notify_all();
    return ok();
}

void PngEncoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || next_to_start_ < bands_.size(); });
        if (next_to_start_ == bands_.size()) return;  // stopping, nothing left
        Band& band = bands_[next_to_start_++];        // a deque keeps it in place as others come
        lock.unlock();
        compress(band, width_);
        lock.lock();
        --busy_;
        changed_.notify_all();
    }
}

void PngEncoder::compress(Band& band, std::uint32_t width) {
    const std::size_t row_bytes = std::size_t{width} * kBytesPerPixel;
    const std::size_t rows = band.rgba.size() / row_bytes;
    filter_in_place(band.rgba.data(), rows, row_bytes);
    band.filtered_size = rows * (row_bytes + 1);

    z_stream stream{};
    // Raw deflate: the stream's header and checksum are written once for all bands.
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -15, 9, kStrategy) == Z_OK) {
        try {
            uLong adler = adler32(0, nullptr, 0);
            bool fed = true;
            for (std::size_t r = 0; r < rows && fed; ++r) {
                // Each row after its filter's byte, as the file holds them.
                const std::uint8_t filter = r == 0 ? kSub : kUp;
                const std::uint8_t* row = band.rgba.data() + r * row_bytes;
                adler = adler32(adler, &filter, 1);
                adler = adler32(adler, row, static_cast<uInt>(row_bytes));
                fed = deflate_all(stream, band.deflated, &filter, 1) &&
                      deflate_all(stream, band.deflated, row, row_bytes);
            }
            band.adler = static_cast<std::uint32_t>(adler);
            band.compressed = fed && end_band(stream, band.deflated, band.last);
            band.deflated.resize(band.deflated.size() - stream.avail_out);
            // Kept until the end: only what it holds, not the room it was given.
            band.deflated.shrink_to_fit();
        } catch (const std::bad_alloc&) {
            // No memory for the output: on a worker the exception would end
            // the program; the band stays uncompressed and finish() says so.
            band.compressed = false;
            band.deflated = std::vector<std::uint8_t>();
        }
        deflateEnd(&stream);
    }
    band.rgba = std::vector<std::uint8_t>();  // its memory goes now, not with the encoder
}

Result<std::vector<std::uint8_t>> PngEncoder::finish() {
    {
        std::unique_lock lock(mutex_);
        // The bands went into the first call's file.
        if (stopping_) return Error{"a imagem já foi fechada"};
        changed_.wait(lock, [this] { return busy_ == 0; });
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    if (rows_left_ != 0) return Error{"faltaram linhas da imagem"};
    if (std::any_of(bands_.begin(), bands_.end(), [](const Band& band) { return !band.compressed; })) {
        return Error{"não houve memória para comprimir a imagem"};
    }

    std::vector<Band*> in_order;
    for (Band& band : bands_) in_order.push_back(&band);
    std::sort(in_order.begin(), in_order.end(),
              [](const Band* a, const Band* b) { return a->first_row < b->first_row; });

    // The file's whole size at once, so it is never copied as it grows: the
    // signature, then IHDR, sRGB, the zlib header, a chunk a band, the
    // checksum and IEND, each chunk 12 bytes around its data.
    constexpr std::size_t kChunk = 12;
    std::size_t file_size = 8 + (kChunk + 13) + (kChunk + 1) + (kChunk + 2) + (kChunk + 4) + kChunk;
    for (const Band* band : in_order) file_size += kChunk + band->deflated.size();
    std::vector<std::uint8_t> png;
    png.reserve(file_size);
    png.insert(png.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    std::vector<std::uint8_t> header;
    put_u32(header, width_);
    put_u32(header, height_);
    // 8 bits a channel, RGBA, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    put_chunk(png, "IHDR", header);
    // The canvas's pixels are sRGB; intent 0, perceptual.
    const std::array<std::uint8_t, 1> intent{0};
    put_chunk(png, "sRGB", intent);

    // zlib's header: deflate with a 32 KiB window, the fastest level's flag.
    const std::array<std::uint8_t, 2> zlib_header{0x78, 0x01};
    put_chunk(png, "IDAT", zlib_header);
    uLong adler = adler32(0, nullptr, 0);
    for (Band* band : in_order) {
        put_chunk(png, "IDAT", band->deflated);
        // In the file now: its memory goes as the file fills.
        band->deflated = std::vector<std::uint8_t>();
        adler = adler32_combine(adler, band->adler, static_cast<z_off_t>(band->filtered_size));
    }
    std::vector<std::uint8_t> checksum;
    put_u32(checksum, static_cast<std::uint32_t>(adler));
    put_chunk(png, "IDAT", checksum);
    put_chunk(png, "IEND", {});
    return png;
}

}  // namespace kavio
