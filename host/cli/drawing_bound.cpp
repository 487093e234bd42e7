#include "cli/drawing_bound.hpp"

namespace kavio {
namespace {

constexpr std::chrono::milliseconds kStartBound = std::chrono::seconds(20);
constexpr std::chrono::milliseconds kLargestPictureBound = std::chrono::seconds(60);

}  // namespace

std::chrono::milliseconds drawing_bound(PixelSize size) {
    const double share = static_cast<double>(size.width) * size.height / kMaxCanvasPixels;
    return kStartBound + std::chrono::milliseconds(
                             static_cast<std::int64_t>(share * static_cast<double>(kLargestPictureBound.count())));
}

std::string drawing_too_long_text(std::chrono::milliseconds bound) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(bound).count();
    return "o desenho não terminou em " + std::to_string(seconds) + " s; o processo do web view foi encerrado";
}

}  // namespace kavio
