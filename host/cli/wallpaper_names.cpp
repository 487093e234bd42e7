#include "cli/wallpaper_names.hpp"

#include <algorithm>

namespace kavio {

std::string wallpaper_stem(const Catalogue& catalogue, const Picture& picture, bool each_mode) {
    const auto& entries = catalogue.entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&picture](const CatalogueEntry& e) { return e.picture == picture; });
    if (entry != entries.end()) return "kavio-" + entry->id;
    return "kavio-custom-" + std::to_string(picture.seed) + (each_mode && picture.inverted ? "-light" : "");
}

std::string wallpaper_file(const Catalogue& catalogue, const Picture& picture) {
    return wallpaper_stem(catalogue, picture, false) + ".png";
}

std::string rendition_file(std::string_view stem, PixelSize size) {
    return std::string(stem) + "-" + size_text(size) + ".png";
}

}  // namespace kavio
