#include "cli/screen_renditions.hpp"

#include <algorithm>

#include "cli/picture_choice.hpp"
#include "commands/set_wallpaper.hpp"

namespace kavio {
namespace {

const CatalogueEntry* entry_of(const Catalogue& catalogue, const Picture& picture) {
    const auto& entries = catalogue.entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&picture](const CatalogueEntry& e) { return e.picture == picture; });
    return entry != entries.end() ? &*entry : nullptr;
}

}  // namespace

PixelSize monitor_size(const Monitor& monitor) { return {monitor.width, monitor.height}; }

std::vector<PixelSize> distinct_sizes(std::span<const Monitor> monitors) {
    std::vector<PixelSize> sizes;
    for (const Monitor& monitor : monitors) {
        const PixelSize size = monitor_size(monitor);
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

const Monitor& primary_monitor(std::span<const Monitor> monitors) {
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    return primary != monitors.end() ? *primary : monitors.front();
}

std::string picture_argument(const Catalogue& catalogue, const Picture& picture) {
    const CatalogueEntry* entry = entry_of(catalogue, picture);
    return entry ? entry->id : composition_text(catalogue, picture);
}

std::string picture_stem(const Catalogue& catalogue, const Picture& picture) {
    if (const CatalogueEntry* entry = entry_of(catalogue, picture)) return "kavio-" + entry->id;
    return "kavio-custom-" + std::to_string(picture.seed) + (picture.inverted ? "-light" : "");
}

Picture twin_picture(const Picture& picture) {
    Picture twin = picture;
    twin.inverted = !picture.inverted;
    return twin;
}

std::string rendition_file(std::string_view stem, PixelSize size) {
    return std::string(stem) + "-" + size_text(size) + ".png";
}

Result<std::vector<SizedFile>> write_renditions(Platform& platform, const ModeRenditions& mode) {
    std::vector<SizedFile> written;
    for (const Rendition& rendition : mode.renditions) {
        auto path = write_wallpaper_file(platform, rendition.png, rendition.file);
        if (!path) return Error{path.error()};
        written.push_back({rendition.size, std::move(*path)});
    }
    return written;
}

const std::string& file_for(std::span<const SizedFile> files, const Monitor& monitor) {
    const auto found = std::find_if(files.begin(), files.end(),
                                    [size = monitor_size(monitor)](const SizedFile& f) { return f.size == size; });
    return found != files.end() ? found->path : files.front().path;
}

}  // namespace kavio
