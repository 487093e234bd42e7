// The hidden document that draws a picture for the command line, and the
// only calls it may make to the host: hand over the PNG, or say why it could
// not draw. It names no file: where the picture goes is the command line's
// choice alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/catalogue.hpp"
#include "cli/picture_size.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"

namespace kavio {

// "render/index.html?" with the picture and its size, relative to the app's origin.
std::string render_page_address(const Picture& picture, PixelSize size);

// Called once with the PNG the page drew, or with the page's failure.
using RenderDone = std::function<void(Result<std::vector<std::uint8_t>>)>;

// Knows two commands: "render_done" with `bytes` (the PNG, as the pages'
// export lists it) and "render_failed" with `text`. Nothing else.
Dispatcher make_render_dispatcher(RenderDone done);

}  // namespace kavio
