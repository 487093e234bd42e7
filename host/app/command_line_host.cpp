#include "app/command_line_host.hpp"

#include <optional>
#include <utility>

#include "cli/render_page.hpp"

namespace kavio {

Result<std::vector<std::uint8_t>> ShellCommandLineHost::render_png(const Picture& picture, PixelSize size) {
    std::optional<Result<std::vector<std::uint8_t>>> drawn;
    const Status ran = shell_.run_hidden_document(
        render_page_address(picture, size),
        make_render_dispatcher([this, &drawn](Result<std::vector<std::uint8_t>> png) {
            drawn = std::move(png);
            shell_.close_document();
        }),
        system_.drawing_bound(size));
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
