#include "app/command_line_host.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "cli/png_encoder.hpp"
#include "cli/render_page.hpp"

namespace kavio {
namespace {

// The picture's PNG made from the bands the page posts: each band compressed
// on a worker as it comes, while the page reads the next one off its canvas.
class PostedPicture {
public:
    PostedPicture(PixelSize size, unsigned processors)
        : encoder_(static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height),
                   std::min(processors, kMostWorkers)) {}

    Status take(std::string_view address, std::vector<std::uint8_t> body) {
        const std::optional<std::uint32_t> row = posted_band_row(address);
        Status taken = row ? encoder_.add_rows(*row, std::move(body))
                           : Status(Error{"envio a um endereço desconhecido"});
        if (!taken && !refused_) refused_ = taken.error();
        return taken;
    }

    // The first refusal is what went wrong; missing rows follow from it.
    Result<std::vector<std::uint8_t>> png() {
        auto png = encoder_.finish();
        if (refused_) return Error{"o desenho chegou ilegível: " + *refused_};
        if (!png) return Error{"o desenho chegou ilegível: " + png.error()};
        return png;
    }

private:
    // More workers than this only hold more bands in memory.
    static constexpr unsigned kMostWorkers = 16;
    PngEncoder encoder_;
    std::optional<std::string> refused_;
};

}  // namespace

Result<std::vector<std::uint8_t>> ShellCommandLineHost::render_png(const Picture& picture, PixelSize size) {
    std::optional<Result<std::vector<std::uint8_t>>> drawn;
    // Made at the first post, so a shell that hands over PNGs starts no workers.
    std::unique_ptr<PostedPicture> posted;
    const bool posting = shell_.receive_posts(
        [this, &posted, size](std::string_view address, std::vector<std::uint8_t> body) {
            if (!posted) posted = std::make_unique<PostedPicture>(size, system_.processors());
            return posted->take(address, std::move(body));
        });
    const Status ran = shell_.run_hidden_document(
        render_page_address(picture, size, posting ? Handover::pixels : Handover::png),
        make_render_dispatcher(
            [this, &drawn](Result<std::vector<std::uint8_t>> png) {
                drawn = std::move(png);
                shell_.close_document();
            },
            [&posted]() -> Result<std::vector<std::uint8_t>> {
                if (!posted) return Error{"o desenho terminou sem uma imagem"};
                return posted->png();
            }),
        system_.drawing_bound(size));
    // The receiver holds this call's locals: no later run may reach them.
    shell_.receive_posts(nullptr);
    if (!ran) return Error{ran.error()};
    // A shell ends a hidden document's run well only through close_document().
    if (!drawn) return Error{"o desenho terminou sem uma imagem"};
    return std::move(*drawn);
}

Result<std::vector<std::string>> ShellCommandLineHost::set_wallpaper(const WallpaperRequest& request) {
    std::optional<Result<std::vector<std::string>>> outcome;
    platform_.wallpaper_road().set(request, [&outcome](auto set) { outcome = std::move(set); });
    shell_.run_until([&outcome] { return outcome.has_value(); });
    return std::move(*outcome);
}

}  // namespace kavio
