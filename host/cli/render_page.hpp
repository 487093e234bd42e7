// The hidden document that draws a picture for the command line, and the
// only calls it may make to the host: hand over the PNG, or say that its
// pixels have all been posted, or say why it could not draw. It names no
// file: where the picture goes is the command line's choice alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.hpp"
#include "cli/picture_size.hpp"
#include "core/dispatch.hpp"
#include "core/result.hpp"

namespace kavio {

// How the page hands its picture over: as the PNG the web view encodes, in a
// call; or as its pixels, posted band by band for the host to encode.
enum class Handover { png, pixels };

// "render/index.html?" with the picture and its size, relative to the app's
// origin; with "&pixels=1" when the page is to post its pixels.
std::string render_page_address(const Picture& picture, PixelSize size, Handover handover = Handover::png);

// The first row of the band of pixels posted to `address`
// ("render/pixels?row=N", relative to the app's origin); none for any other.
std::optional<std::uint32_t> posted_band_row(std::string_view address);

// Called once with the PNG the page drew, or with the page's failure.
using RenderDone = std::function<void(Result<std::vector<std::uint8_t>>)>;
// The PNG of the pixels the page has posted, once it says they all are.
using PostedPng = std::function<Result<std::vector<std::uint8_t>>()>;

// Knows "render_done" with `bytes` (the PNG, as the pages' export lists
// it), "render_failed" with `text`, and, given `posted`, "render_posted"
// (every band posted; its PNG is `posted`'s, asked for at most once). The
// first of them is the answer; later ones are resolved and dropped.
// Nothing else.
Dispatcher make_render_dispatcher(RenderDone done, PostedPng posted = nullptr);

}  // namespace kavio
