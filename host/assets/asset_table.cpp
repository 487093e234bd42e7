#include "assets/asset_table.hpp"

#include "assets/brotli_decode.hpp"

namespace kavio {

const Asset* AssetTable::find(std::string_view key) const {
    for (const Asset& asset : assets_) {
        if (asset.key == key) return &asset;
    }
    return nullptr;
}

Result<std::string> AssetTable::read(std::string_view key) const {
    const Asset* asset = find(key);
    if (!asset) return Error{"no embedded document " + std::string(key)};
    return brotli_decode(asset->brotli);
}

}  // namespace kavio
