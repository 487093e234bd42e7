#include "cli/screen_renditions.hpp"

#include <algorithm>

#include "cli/picture_choice.hpp"

namespace kavio {
namespace {

const CatalogueEntry* entry_of(const Catalogue& catalogue, const Picture& picture) {
    const auto& entries = catalogue.entries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&picture](const CatalogueEntry& e) {
        return e.picture.pattern == picture.pattern && e.picture.palette == picture.palette &&
               e.picture.seed == picture.seed && e.picture.inverted == picture.inverted;
    });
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
    return std::string(stem) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
}

const Rendition* rendition_for(const ModeRenditions& mode, const Monitor& monitor) {
    const auto found = std::find_if(mode.renditions.begin(), mode.renditions.end(),
                                    [size = monitor_size(monitor)](const Rendition& r) { return r.size == size; });
    return found != mode.renditions.end() ? &*found : nullptr;
}

}  // namespace kavio
