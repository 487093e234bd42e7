// The pixel size of a picture drawn from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/pixel_size.hpp"
#include "core/result.hpp"

namespace kavio {

// The desktop export, as the pages' own download gives it.
inline constexpr PixelSize kDefaultSize{3840, 2160};

// The largest canvas either web view draws: WebKit (every port but iOS)
// refuses a canvas above 16384 × 16384 pixels in all, and Chromium, under
// WebView2, one above 32768 × 8192, the same 268 435 456 pixels. The sides'
// limit keeps every size inside it; the picture's bitmap is then at most
// 1 GiB, within WebKit's budget for all canvases of a page (at least 2 GiB).
inline constexpr std::int64_t kMaxCanvasPixels = 268'435'456;
static_assert(std::int64_t{kMaxSide} * kMaxSide <= kMaxCanvasPixels);

// What --size asks for: a size, the primary monitor's, or each monitor's own.
struct SizeRequest {
    bool screen = false;
    PixelSize size = kDefaultSize;  // when not the screen's
    bool screens = false;           // every monitor at its own size
};

// "WIDTHxHEIGHT" (an ASCII x or a multiplication sign ×), "screen" or "screens".
Result<SizeRequest> read_size(std::string_view text);

// Each side from kMinSide to kMaxSide; the text says which limit a size breaks.
Status check_size(PixelSize size);

}  // namespace kavio
