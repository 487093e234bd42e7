#include "cli/picture_size.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace kavio {
namespace {

constexpr std::string_view kTimes = "\xC3\x97";  // ×, in UTF-8

Error malformed(std::string_view text) {
    return Error{"tamanho inválido: \"" + std::string(text) +
                 "\" (use LARGURAxALTURA, como 3840x2160, screen ou screens)"};
}

// Digits only, so that "+5", " 5" or "5.0" are no side.
std::optional<int> read_side(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    return value;
}

}  // namespace

Result<SizeRequest> read_size(std::string_view text) {
    if (text == "screen") return SizeRequest{true, kDefaultSize};
    if (text == "screens") return SizeRequest{false, kDefaultSize, true};
    std::size_t split = text.find('x');
    std::size_t separator = 1;
    if (split == std::string_view::npos) {
        split = text.find(kTimes);
        separator = kTimes.size();
    }
    if (split == std::string_view::npos) return malformed(text);
    const auto width = read_side(text.substr(0, split));
    const auto height = read_side(text.substr(split + separator));
    if (!width || !height) return malformed(text);
    const PixelSize size{*width, *height};
    if (auto fits = check_size(size); !fits) return Error{fits.error()};
    return SizeRequest{false, size};
}

Status check_size(PixelSize size) {
    if (size.width < kMinSide || size.height < kMinSide || size.width > kMaxSide || size.height > kMaxSide) {
        return Error{"tamanho fora dos limites: " + size_text(size) + " (cada lado de 16 a 16384 pixels)"};
    }
    return ok();
}

}  // namespace kavio
