// The documents compiled into the executable, Brotli-compressed at build time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

struct Asset {
    std::string_view key;                  // "/create/index.html"
    std::span<const std::uint8_t> brotli;  // the document as a Brotli stream
};

class AssetTable {
public:
    explicit AssetTable(std::span<const Asset> assets) : assets_(assets) {}

    // The table generated from web/ when the program is built.
    static const AssetTable& embedded();

    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const Asset* find(std::string_view key) const;
    std::span<const Asset> all() const { return assets_; }

    // The document's bytes, decompressed afresh on every call.
    Result<std::string> read(std::string_view key) const;

private:
    std::span<const Asset> assets_;
};

}  // namespace kavio
