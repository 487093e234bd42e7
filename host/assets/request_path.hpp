// Which embedded document answers a request of the app's origin.
#pragma once

#include <string>
#include <string_view>

namespace kavio {

class AssetTable;

// The path part of a request URI ("kavio://app/a/b?x#y" -> "/a/b"), or the
// input itself when it is already a bare path.
std::string_view uri_path(std::string_view uri);

// Percent-decodes a path; byte sequences that are not valid UTF-8 become U+FFFD.
std::string percent_decode(std::string_view path);

// The asset key ("/create/index.html") that serves a request path. Every path
// resolves: one that names no document gets "/index.html".
std::string resolve_asset_key(std::string_view request_path, const AssetTable& assets);

}  // namespace kavio
