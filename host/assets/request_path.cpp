#include "assets/request_path.hpp"

#include "assets/asset_table.hpp"
#include "core/utf8.hpp"

namespace kavio {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string_view uri_path(std::string_view uri) {
    std::string_view path = uri.substr(0, uri.find_first_of("?#"));
    if (const auto scheme_end = path.find("://"); scheme_end != std::string_view::npos) {
        const auto path_start = path.find('/', scheme_end + 3);
        path = path_start == std::string_view::npos ? std::string_view{} : path.substr(path_start);
    }
    return path;
}

std::string percent_decode(std::string_view path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size()) {
            const int hi = hex_value(path[i + 1]);
            const int lo = hex_value(path[i + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        // A "%" without two hex digits after it stands for itself.
        bytes.push_back(path[i]);
    }
    return to_valid_utf8(bytes);
}

std::string resolve_asset_key(std::string_view request_path, const AssetTable& assets) {
    std::string_view path = uri_path(request_path);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.empty()) {
        decoded = "index.html";
    } else if (decoded.front() == '/') {
        decoded.erase(0, 1);
    }
    for (const std::string& key : {"/" + decoded, "/" + decoded + ".html", "/" + decoded + "/index.html"}) {
        if (assets.contains(key)) return key;
    }
    return "/index.html";
}

}  // namespace kavio
